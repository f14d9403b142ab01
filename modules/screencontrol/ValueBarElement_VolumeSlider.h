#pragma once
// Ties a bar to a mixer parameter (a volume): the bar heads for the parameter's value, and
// while the player sets the bar (pressing it, or stepping it with the arrow keys) the bar's
// fraction is written back to the parameter. Its own writes are not echoed back to the bar.

#include "engine/core/Event.h"
#include "modules/screencontrol/ValueBarElement.h"

namespace WispModules::SoundControl {
class SoundMixerParameter;
}

namespace WispModules::ScreenControl {

class ValueBarElement_VolumeSlider : public ValueBarElement<> {
public:
    /// An asset: lives for the run.
    SoundControl::SoundMixerParameter* parameter = nullptr;

    bool internalUpdate() const { return internalUpdate_; }

    void OnEnable() override;
    void OnDisable() override;
    void UpdateBarElement() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ParameterChanged(float v);
    bool internalUpdate_ = false;
    engine::Subscription subscription_;
};

}  // namespace WispModules::ScreenControl
