/*
 * Keeps a collider component's Box2D fixtures in line with its settings and its place in the
 * hierarchy. Enabling calls Build(), which attaches to an active Rigidbody2D on the object or
 * above it, or else makes a static body of its own; the derived class then adds shapes through
 * AddShape(). Disabling and destruction call Release(), which undoes both cases. Settings that
 * Box2D can change in place are written to the live fixtures, the others go through Rebuild().
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

void ColliderFrame::SetBodyAngle(float radians) {
    bodyAngleRadians = radians;
    // The angle is negated because ToBody() undoes the body's rotation.
    cos_ = std::cos(-radians);
    sin_ = std::sin(-radians);
}

// For a body at (1, 0) turned by 90 degrees, the world point (1, 2) is (0, 2) away and becomes (2,
// 0) in the body's frame.
Vector2 ColliderFrame::ToBody(Vector2 local) const {
    const Vector4 world = colliderToWorld * Vector4(local, 0.0f, 1.0f);
    const Vector2 d = Vector2(world) - bodyPosition;
    return Vector2(cos_ * d.x - sin_ * d.y, sin_ * d.x + cos_ * d.y);
}

GameObject& Collision2D::gameObject() const {
    return collider->gameObject();
}

Collider2D::~Collider2D() {
    // Does nothing after an earlier release, which leaves no fixtures, no attachment and no own
    // body.
    Release();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return attached_.Get();
}

void Collider2D::Reflect(Reflector& r) {
    r.Field("isTrigger", isTrigger_);
    r.Field("offset", offset_);
    r.Field("friction", friction_);
    r.Field("bounciness", bounciness_);
    r.Field("density", density_);
    if (r.isReading() && isBuilt()) Rebuild();
}

void Collider2D::Awake() {}
void Collider2D::OnEnable() {
    Build();
}
void Collider2D::OnDisable() {
    Release();
}
void Collider2D::OnDestroy() {
    Release();
}

// Release() has to come first, as Build() returns at once while fixtures exist. The rigid body is
// looked up again too, so a collider moved under another one changes over.
void Collider2D::Rebuild() {
    Release();
    Build();
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (isBuilt()) Rebuild();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    if (isBuilt()) Rebuild();
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    // Box2D does not recompute a body's mass when a fixture's density changes, so it is asked to
    // here.
    if (Rigidbody2D* rb = attached_.Get(); rb && rb->body_) rb->body_->ResetMassData();
}

void Collider2D::Build() {
    if (ownBody_ || !fixtures_.empty()) return;
    if (destroyRequested() || !isActiveAndEnabled() || !Runtime::Exists()) return;
    PhysicsSystem& system = Runtime::Current().System<PhysicsSystem>();
    if (worldOrder_ == 0) worldOrder_ = ++system.collidersBuilt_;

    Rigidbody2D* rb = GetComponentInParent<Rigidbody2D>();
    // A rigid body that is disabled or going away does not count, and the collider becomes static.
    if (rb && (rb->destroyRequested() || !rb->isActiveAndEnabled())) rb = nullptr;
    if (rb) {
        rb->CreateBody();
        if (!rb->body_) rb = nullptr;
    }

    // Must be set before CurrentFrame(), which measures from the attached body's transform, or
    // from the collider's own when there is none.
    attached_ = rb;
    ColliderFrame frame = CurrentFrame();
    b2Body* body = nullptr;
    if (rb) {
        body = rb->body_;
        rb->colliders_.push_back(this);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(frame.bodyPosition.x * kPhysicsUnitsPerGameUnit,
                         frame.bodyPosition.y * kPhysicsUnitsPerGameUnit);
        def.angle = frame.bodyAngleRadians;
        ownBody_ = system.world().CreateBody(&def);
        body = ownBody_;
        system.Register(*this);
    }
    builtLayer_ = gameObject().layer();
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
    syncedLocalKnown_ = false;
    CreateShapes(*body, frame);
    if (rb) {
        rb->body_->ResetMassData();
        // A sleeping body would not react to its new shapes.
        rb->body_->SetAwake(true);
    }
}

ColliderFrame Collider2D::CurrentFrame() const {
    ColliderFrame frame;
    frame.colliderToWorld = transform().localToWorldMatrix();
    const Vector3 scale = transform().lossyScale();
    // Absolute values, so mirroring does not make a size negative: (-3, 2) gives 3.
    frame.scale = std::max(std::abs(scale.x), std::abs(scale.y));
    const Transform& bodyTransform = attached_ ? attached_->transform() : transform();
    frame.bodyPosition = Vector2(bodyTransform.position());
    frame.SetBodyAngle(bodyTransform.eulerAngles().z * kDeg2Rad);
    return frame;
}

void Collider2D::AddShape(b2Body& body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density_;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    // Leads from a fixture back to its collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // Box2D copies the shape, so the caller may pass a local one.
    fixtures_.push_back(body.CreateFixture(&def));
}

void Collider2D::Release() {
    PhysicsSystem* system = Runtime::Exists() ? Runtime::Current().FindSystem<PhysicsSystem>() : nullptr;
    if (Rigidbody2D* rb = attached_.Get()) {
        // Without a body its fixtures are already gone, and only the bookkeeping is left to clear.
        if (rb->body_)
            for (b2Fixture* f : fixtures_) rb->body_->DestroyFixture(f);
        std::erase(rb->colliders_, this);
    }
    fixtures_.clear();
    attached_.Reset();
    if (ownBody_) {
        if (system) {
            system->Unregister(*this);
            // Destroying the body also destroys the fixtures on it.
            system->world().DestroyBody(ownBody_);
        }
        ownBody_ = nullptr;
    }
}

// Leaves the rigid body's own collider list to the caller. Afterwards isBuilt() is false, so
// Build() can run again.
void Collider2D::ForgetFixtures() {
    fixtures_.clear();
    attached_.Reset();
}

}  // namespace engine
