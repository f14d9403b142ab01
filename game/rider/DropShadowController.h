#pragma once
// A soft shadow on the ground under the rider: lying along the slope, fading as the rider
// climbs away from it, and on a slope nudged along it while the rider is close (it gives the
// ground under a ball its depth).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class DropShadowController final : public engine::Component {
public:
    /// The body among this object's parents when not authored.
    engine::Ref<engine::Rigidbody2D> target;
    /// Units along the slope per degree of slope, at the ground (none from `offsetUpToHeight` up).
    float offsetPerNormal = 0.005f;
    float offsetUpToHeight = 3.0f;
    /// Height over the ground at which the shadow has faded out.
    float alphaUpToHeight = 8.0f;
    /// This object's own renderer when not authored.
    engine::Ref<engine::SpriteRenderer> shadowSprite;
    /// The renderer's colour at creation.
    engine::Color baseColor{1.0f};

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;
    /// Puts the shadow under the target now; false (shadow left alone) without ground there.
    bool Place();
};
