/*
 * Ties a component to one Box2D body. CreateBody builds the body from the transform's pose and the
 * stored settings, registers it with PhysicsSystem and pulls in the colliders below it;
 * DestroyBody undoes this in reverse. The fields hold the settings, so a setter works with or
 * without a body, while velocities live in the body alone. Lengths are scaled and angles turned
 * into radians at each crossing into Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <box2d/box2d.h>

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(engine::Rigidbody2D, "Rigidbody2D")

namespace engine {
namespace {

constexpr float kScale = kPhysicsUnitsPerGameUnit;

// The dynamic case leaves the switch, so a value outside the enum also ends up dynamic.
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::staticBody:
            return b2_staticBody;
        case RigidbodyType2D::dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    DestroyBody();
}

void Rigidbody2D::Reflect(Reflector& r) {
    r.Field("bodyType", bodyType_);
    r.Field("gravityScale", gravityScale_);
    r.Field("linearDrag", linearDrag_);
    r.Field("angularDrag", angularDrag_);
    r.Field("simulated", simulated_);
    r.Field("freezeRotation", freezeRotation_);
    // With no body yet, the values just read wait in the fields until CreateBody applies them.
    if (r.isReading() && body_) ApplySettings();
}

void Rigidbody2D::Awake() {
    CreateBody();
}

void Rigidbody2D::OnEnable() {
    CreateBody();
    if (body_) body_->SetEnabled(simulated_);
}

// The body is only switched off, not destroyed, so its pose and its colliders' fixtures survive
// until OnEnable.
void Rigidbody2D::OnDisable() {
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

void Rigidbody2D::CreateBody() {
    // Awake and OnEnable both come here, so a second call must do nothing.
    if (body_ || destroyRequested() || !Runtime::Exists()) return;
    PhysicsSystem& system = Runtime::Current().System<PhysicsSystem>();
    const Vector3 p = transform().position();
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    // With the scale of 0.5, an object at (10, 4) gets its body at (5, 2).
    def.position.Set(p.x * kScale, p.y * kScale);
    def.angle = transform().eulerAngles().z * kDeg2Rad;
    def.enabled = simulated_ && isActiveAndEnabled();
    body_ = system.world().CreateBody(&def);
    // Recording the starting pose keeps it from counting as an outside edit at the next step.
    syncedPosition_ = p;
    syncedRotation_ = transform().rotation();
    ApplySettings();
    system.Register(*this);
    AdoptColliders();
}

void Rigidbody2D::AdoptColliders() {
    // Colliders that were built before this body existed stood on their own; they join it now.
    std::vector<Collider2D*> colliders;
    gameObject().GetComponentsInChildren(colliders, true);
    // The nearest Rigidbody2D above a collider owns it: a collider under a nested body is found
    // here too, but stays with that body.
    for (Collider2D* collider : colliders)
        if (collider->GetComponentInParent<Rigidbody2D>(true) == this && collider->isActiveAndEnabled())
            collider->Rebuild();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // The copy is needed after colliders_ is cleared, for the rebuild at the end.
    std::vector<Collider2D*> colliders = colliders_;
    // Box2D frees a body's fixtures along with it, so the colliders must drop their pointers
    // first.
    for (Collider2D* collider : colliders) collider->ForgetFixtures();
    colliders_.clear();
    // If the runtime or the system is already gone, so is the world that owned the body, and only
    // the pointer is left to clear.
    if (PhysicsSystem* system =
            Runtime::Exists() ? Runtime::Current().FindSystem<PhysicsSystem>() : nullptr) {
        system->Unregister(*this);
        system->world().DestroyBody(body_);
    }
    // Cleared before the rebuild below, so that no collider can reach the freed body through it.
    body_ = nullptr;
    // Colliders that outlive their body (only the body was destroyed) become static ones.
    for (Collider2D* collider : colliders)
        if (!collider->destroyRequested() && collider->isActiveAndEnabled()) collider->Rebuild();
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    if (body_->GetType() != ToBox2D(bodyType_)) body_->SetType(ToBox2D(bodyType_));
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(linearDrag_);
    body_->SetAngularDamping(angularDrag_);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetEnabled(simulated_ && isActiveAndEnabled());
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_ && body_->GetType() != ToBox2D(type)) {
        body_->SetType(ToBox2D(type));
        body_->SetAwake(true);
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return Vector2(0.0f);
    const b2Vec2 v = body_->GetLinearVelocity();
    return Vector2(v.x, v.y) * kGameUnitsPerPhysicsUnit;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!body_) return;
    body_->SetLinearVelocity(b2Vec2(velocity.x * kScale, velocity.y * kScale));
    // Setting zero does not wake a sleeping body, which is at rest anyway.
    if (velocity != Vector2(0.0f)) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    // Both conditions must hold: setting true on a disabled component only stores the flag, and
    // OnEnable applies it.
    if (body_) body_->SetEnabled(simulated_ && isActiveAndEnabled());
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) body_->SetFixedRotation(freeze);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

Vector2 Rigidbody2D::position() const {
    if (!body_) return Vector2(transform().position());
    const b2Vec2 p = body_->GetPosition();
    return Vector2(p.x, p.y) * kGameUnitsPerPhysicsUnit;
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap the angle, so a body that has turned twice reads 720 degrees.
    return body_ ? body_->GetAngle() * kRad2Deg : transform().eulerAngles().z;
}

// Only notes the target, in game units; a second call before the step replaces the first.
void Rigidbody2D::MovePosition(Vector2 position) {
    pendingMove_ = position;
}

void Rigidbody2D::SetPosition(Vector2 position) {
    const Vector3 p = transform().position();
    transform().SetPosition(Vector3(position, p.z));
    if (!body_) return;
    body_->SetTransform(b2Vec2(position.x * kScale, position.y * kScale), body_->GetAngle());
    body_->SetAwake(true);
    // Read back from the transform after the write, so that rounding on the way through a parent
    // cannot pass for an outside edit.
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
}

}  // namespace engine
