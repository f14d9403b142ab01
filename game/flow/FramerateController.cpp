/*
 * Picks a frame rate at set-up from the stored settings, falling back to the default, and hands it
 * to the platform together with a matching vertical-sync count. Changes made later take the same
 * path and are also saved.
 */
#include "game/flow/FramerateController.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <limits>

MOODSLOPE_COMPONENT(FramerateController)

void FramerateController::Reflect(engine::Reflector& r) {
    r.Field("defaultFramerate", defaultFramerate);
    r.Field("playerPrefsKey", playerPrefsKey);
}

void FramerateController::Setup() {
    // Read before any Apply, which overwrites the platform's count.
    defaultVSync = engine::Application::vSyncCount();
    engine::Settings& settings = engine::Settings::Default();
    if (!settings.HasKey(playerPrefsKey)) {
        // A missing key gets the default written to it; the unusable values below only apply the
        // default and leave the stored value as it is.
        SetFramerate(defaultFramerate);
        return;
    }
    // This fallback lies outside the usable range, so it cannot hide a valid stored rate.
    constexpr int kNotAWholeNumber = std::numeric_limits<int>::min();
    const int stored = settings.GetInt(playerPrefsKey, kNotAWholeNumber);
    if (stored == kNotAWholeNumber) {
        engine::Log::Warning("The stored frame rate under '{}' is not a whole number; using the default {}",
                             playerPrefsKey, defaultFramerate);
        Apply(defaultFramerate);
    } else if (!IsUsableFramerate(stored)) {
        engine::Log::Warning(
            "The stored frame rate {} under '{}' is not one the game can run at ({}..{}, or {} for "
            "uncapped); using the default {}",
            stored, playerPrefsKey, kLowestFramerate, kHighestFramerate, kUncapped, defaultFramerate);
        Apply(defaultFramerate);
    } else {
        Apply(stored);
    }
}

void FramerateController::Apply(int framerate) {
    engine::Application::SetVSyncCount(framerate == defaultFramerate ? defaultVSync : 0);
    engine::Application::SetTargetFrameRate(framerate);
}

void FramerateController::SetFramerate(int framerate) {
    Apply(framerate);
    engine::Settings& settings = engine::Settings::Default();
    settings.SetInt(playerPrefsKey, framerate);
    settings.Save();
}
