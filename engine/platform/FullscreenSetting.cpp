/*
 * Keeps one stored switch in step with the window: while a window is open its actual mode counts,
 * and the stored value answers only without one.
 */
#include "engine/platform/FullscreenSetting.h"

#include "engine/platform/CheckedSettings.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Window.h"

namespace engine {

bool FullscreenSetting::Stored() {
    return CheckedSettings::ReadSwitch(Settings::Default(), kKey, false);
}

void FullscreenSetting::Choose(bool fullscreen) {
    if (Window* window = Window::Current()) {
        window->SetFullscreen(fullscreen);
        // The window's answer replaces the request before anything is stored.
        fullscreen = window->fullscreen();
    }
    Settings& settings = Settings::Default();
    settings.SetInt(kKey, fullscreen ? 1 : 0);
    settings.Save();
}

bool FullscreenSetting::InForce() {
    if (const Window* window = Window::Current()) return window->fullscreen();
    return Stored();
}

}  // namespace engine
