#pragma once
// Keeps its object at the main ground layer's level under the rider (in y only), so the far
// layers parented to it (hills, clouds) keep their height above the ground on an endless
// descent instead of drifting out of the sky between two world shifts.

#include "engine/core/Component.h"

class FollowGroundLevel final : public engine::Component {
public:
    /// Added to the ground level, world units.
    float offset = 0.0f;

    void Reflect(engine::Reflector& r) override;
    void LateUpdate() override;
};
