#pragma once
// Moves an interface rectangle to a second authored place while its parent is taller than it
// is wide: on a portrait screen the challenge panel sits below the read-outs instead of between
// them and the pause button.

#include "engine/core/Component.h"
#include "engine/math/Types.h"

class AspectPlacement final : public engine::Component {
public:
    /// The anchored position in a portrait parent; the authored one applies otherwise.
    engine::Vector2 portraitPosition{0.0f};

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Vector2 landscapePosition_{0.0f};
    int applied_ = -1;
};
