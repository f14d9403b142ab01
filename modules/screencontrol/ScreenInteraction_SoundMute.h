#pragma once
// A mute switch for a mixer volume: the control shows "muted" as selected, and a press (or a
// release) flips the volume between full and silent. A change of the volume made elsewhere
// (the settings screen) shows at once.

#include "modules/screencontrol/ScreenInteraction.h"
#include "modules/utilitycollection/Enums.h"

namespace WispModules::SoundControl {
class SoundMixerParameter;
}

namespace WispModules::ScreenControl {

class ScreenInteraction_SoundMute : public ScreenInteraction {
public:
    UtilityCollection::InteractionType interaction = UtilityCollection::InteractionType::released;
    /// An asset: lives for the run.
    SoundControl::SoundMixerParameter* parameter = nullptr;

    bool volumeEnabled() const { return volumeEnabled_; }

    void OnEnable() override;
    void Update() override;
    void InteractStart() override;
    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Toggle();
    void Show();
    bool volumeEnabled_ = true;
};

}  // namespace WispModules::ScreenControl
