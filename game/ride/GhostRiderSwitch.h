#pragma once
// The start screen's switch for the ghost rider: a press (on release, by default) flips the
// stored "ghostRider" setting at once; the label shows ": on" or ": off" after its authored
// text, and the control reads as selected while the ghost is on.

#include "modules/screencontrol/ScreenInteraction.h"
#include "modules/utilitycollection/Enums.h"

#include <string>

class GhostRiderSwitch final : public WispModules::ScreenControl::ScreenInteraction {
public:
    WispModules::UtilityCollection::InteractionType interaction =
        WispModules::UtilityCollection::InteractionType::released;

    void OnEnable() override;
    void InteractStart() override;
    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;

    /// Flips the stored switch and shows it.
    void Flip();

private:
    void Show();
    std::string label_;
    bool labelRead_ = false;
};
