#include "engine/platform/Screen.h"

#include "engine/core/RuntimeReset.h"
#include "engine/platform/Window.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    safeArea_ = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine

// Without a window (headless runs, tests) a new runtime starts from the default screen; a
// window keeps the size it reported.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("screen", [] {
    if (engine::Window::Current()) return;
    engine::Screen::SetSize(1280, 720);
    engine::Screen::SetDpi(96.0f);
})
