/*
 * Each frame hands a fresh snapshot, filled by the source if one is set, to Input.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
    Input::Reset();
}

void InputSystem::FrameStart() {
    InputSnapshot now;
    if (const auto& source = Input::source()) source->Poll(now);
    Input::Advance(now);
}

}  // namespace engine
