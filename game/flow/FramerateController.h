#pragma once
// The chosen frame rate, kept in stored settings. Vertical sync stays as the platform had it
// for the default rate and is off for any other.

#include "modules/singletons/SceneSingleton.h"

#include <string>

class FramerateController final : public WispModules::Singletons::SceneSingleton<FramerateController> {
public:
    int defaultFramerate = 60;
    /// The stored-settings key of the chosen rate.
    std::string playerPrefsKey = "framerate";
    /// The platform's vertical-sync count when the controller was made.
    int defaultVSync = 1;

    void SetFramerate(int framerate);
    void ResetFramerate() { SetFramerate(defaultFramerate); }

    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    void Apply(int framerate);
};
