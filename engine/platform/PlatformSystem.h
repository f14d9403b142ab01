#pragma once
// Reads the window's events at the very start of each frame, before input is polled.

#include "engine/core/Runtime.h"

namespace engine {

class Window;

class PlatformSystem : public RuntimeSystem {
public:
    int order() const override { return -200; }
    void FrameStart() override;
};

}  // namespace engine
