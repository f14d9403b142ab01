/*
 * Passes the frame start on to the current window, if any.
 */
#include "engine/platform/PlatformSystem.h"

#include "engine/platform/Window.h"

namespace engine {

void PlatformSystem::FrameStart() {
    if (Window* window = Window::Current()) window->PumpEvents();
}

}  // namespace engine
