/*
 * A 2D collider in the form of a circle, whose radius can change while its shape is in the world.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    void Reflect(Reflector& reflector) override;
    /// Game units, before the object's scale.
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void CreateShapes(b2Body& body, const ColliderFrame& frame) override;

private:
    // Unscaled; CreateShapes() applies scale and physics units.
    float radius_ = 0.5f;
};

}  // namespace engine
