#pragma once
// The chosen frame rate, kept in stored settings. Vertical sync stays as the platform had it
// for the default rate and is off for any other.

#include "modules/singletons/SceneSingleton.h"

#include <string>

class FramerateController final : public WispModules::Singletons::SceneSingleton<FramerateController> {
public:
    /// Stored rates outside this range (frames a second) are ignored for the default: a rate
    /// of 1 would make the game a slide show, and 0 or less means nothing, except kUncapped.
    static constexpr int kLowestFramerate = 10;
    static constexpr int kHighestFramerate = 1000;
    /// No target and vertical sync off: as fast as the machine can draw.
    static constexpr int kUncapped = -1;
    static constexpr bool IsUsableFramerate(int framesPerSecond) {
        return framesPerSecond == kUncapped ||
               (framesPerSecond >= kLowestFramerate && framesPerSecond <= kHighestFramerate);
    }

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
