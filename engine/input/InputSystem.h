#pragma once
// Polls the input source at the start of every frame, before any call-in runs.

#include "engine/core/Runtime.h"

namespace engine {

class InputSystem : public RuntimeSystem {
public:
    InputSystem();
    /// Clears the facade, so the next runtime starts without stale keys or a dead source.
    ~InputSystem() override;
    int order() const override { return -100; }
    void FrameStart() override;
};

}  // namespace engine
