#include "game/flow/FramerateController.h"

#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT(FramerateController)

void FramerateController::Reflect(engine::Reflector& r) {
    r.Field("defaultFramerate", defaultFramerate);
    r.Field("playerPrefsKey", playerPrefsKey);
}

void FramerateController::Setup() {
    defaultVSync = engine::Application::vSyncCount();
    engine::Settings& settings = engine::Settings::Default();
    if (!settings.HasKey(playerPrefsKey)) {
        SetFramerate(defaultFramerate);
        return;
    }
    Apply(settings.GetInt(playerPrefsKey, defaultFramerate));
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
