/*
 * Bounds a dynamic body's velocity in each physics step and switches the body between free flight
 * and kinematic carrying. Awake reads the body's gravity scale once, and later gravity changes
 * start from that value. FixedUpdate and ActivatePhysics both record the velocity they set, which
 * RailPhysicsObjectController reads to judge a landing.
 */
#include "game/player/PhysicsObjectController.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/player/RailMath.h"

MOODSLOPE_COMPONENT(PhysicsObjectController)

void PhysicsObjectController::Reflect(engine::Reflector& r) {
    r.Field("minimumVelocityX", minimumVelocityX);
    r.Field("maximumVelocity", maximumVelocity);
}

void PhysicsObjectController::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* b = body.Get()) baseGravity = b->gravityScale();
}

void PhysicsObjectController::FixedUpdate() {
    engine::Rigidbody2D* b = body.Get();
    if (!b || b->isKinematic()) return;
    const float dt = engine::Time::fixedDeltaTime();
    engine::Vector2 v = b->velocity();
    // The horizontal minimum comes first, so the cap on the whole speed has the last word.
    if (minimumVelocityX.inUse) v.x = minimumVelocityX.value().Apply(v.x, dt);
    const float speed = maximumVelocity.Apply(glm::length(v), dt);
    // Direction gives (0, 0) for a still body, so it stays still whatever speed the limit returns.
    lastFrameVelocity = RailMath::Direction(v) * speed;
    b->SetVelocity(lastFrameVelocity);
}

void PhysicsObjectController::MultiplyGravity(float multiplier) {
    // Scales the base, not the current value, so repeated calls do not compound.
    if (engine::Rigidbody2D* b = body.Get()) b->SetGravityScale(baseGravity * multiplier);
}

void PhysicsObjectController::DeactivatePhysics() {
    engine::Rigidbody2D* b = body.Get();
    if (!b) return;
    b->SetBodyType(engine::RigidbodyType2D::kinematic);
    b->SetVelocity(engine::Vector2(0.0f));
    b->SetGravityScale(baseGravity);
}

void PhysicsObjectController::ActivatePhysics(engine::Vector2 velocity) {
    engine::Rigidbody2D* b = body.Get();
    if (!b) return;
    b->SetBodyType(engine::RigidbodyType2D::dynamic);
    b->SetVelocity(velocity);
    lastFrameVelocity = velocity;
}

void PhysicsObjectController::Push(float force) {
    engine::Rigidbody2D* b = body.Get();
    if (!b) return;
    const engine::Vector2 v = b->velocity();
    b->SetVelocity(v + RailMath::Direction(v) * force);
}
