#pragma once
// A frame-rate switch: selected while its rate is the one in force; pressing it (or releasing,
// as authored) turns its rate on, or back to the default when it was on.

#include "modules/screencontrol/ScreenInteraction.h"
#include "modules/utilitycollection/Enums.h"

#include <string>

class ScreenInteraction_Framerate final : public WispModules::ScreenControl::ScreenInteraction {
public:
    WispModules::UtilityCollection::InteractionType interaction =
        WispModules::UtilityCollection::InteractionType::released;
    /// Frames per second; -1 for uncapped.
    int targetFramerate = 30;
    bool framerateEnabled = false;

    void OnEnable() override;
    void Update() override;
    void InteractStart() override;
    void InteractRelease() override;
    void Reflect(engine::Reflector& r) override;

    /// Flips the switch and applies the rate.
    void ToggleMute();

private:
    bool RateInForce() const;
    /// The label as authored; ": on" or ": off" follows it, since the selection highlight
    /// also shows where keyboard navigation stands.
    std::string label_;
    bool labelRead_ = false;
    void Show();
};
