/*
 * Gives a collider one Box2D circle, sized from the radius and the object's scale and rebuilt when
 * the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/physics/PhysicsUnits.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <box2d/box2d.h>

MOODSLOPE_COMPONENT_NAMED(engine::CircleCollider2D, "CircleCollider2D")

namespace engine {

void CircleCollider2D::Reflect(Reflector& r) {
    r.Field("radius", radius_);
    // Comes after the radius because the base rebuilds a built collider when reading, and that
    // must see the new value.
    Collider2D::Reflect(r);
}

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    if (isBuilt()) Rebuild();
}

void CircleCollider2D::CreateShapes(b2Body& body, const ColliderFrame& frame) {
    b2CircleShape circle;
    const Vector2 centre = frame.ToBody(offset()) * kPhysicsUnitsPerGameUnit;
    circle.m_p.Set(centre.x, centre.y);
    // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale (2, 1)
    // gives 1 game unit.
    circle.m_radius = radius_ * frame.scale * kPhysicsUnitsPerGameUnit;
    if (circle.m_radius <= 0.0f) return;
    AddShape(body, circle);
}

}  // namespace engine
