#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

#include <box2d/box2d.h>

#include <algorithm>

// Box2D times each step, and parts of it, for b2World::GetProfile, which nothing of ours reads;
// its timer asks the system clock a dozen times a step, a few percent of a headless ride. The
// library reaches its timer through the dynamic linker, so these definitions stand in for its
// own and read no clock (the profile then reads zero).
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

namespace engine {
namespace {

constexpr float kScale = kPhysicsUnitsPerGameUnit;
constexpr float kInverseScale = kGameUnitsPerPhysicsUnit;

Collider2D* ColliderOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

// Pairs are ordered, and call-ins made, by when their colliders first came into this world: a
// ride that starts after others in one process meets its contacts in the same order as in a
// process of its own (handle slots come back in whatever order the earlier rides freed them).
std::uint64_t KeyOf(const Collider2D& collider) {
    return collider.worldOrder();
}

Vector2 ToGame(const b2Vec2& v) {
    return Vector2(v.x, v.y) * kInverseScale;
}

bool ValidLayer(int layer) {
    return layer >= 0 && layer < PhysicsSystem::kLayerCount;
}

}  // namespace

class PhysicsSystem::Filter final : public b2ContactFilter {
public:
    explicit Filter(const PhysicsSystem& system) : system_(system) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return system_.ShouldCollide(*a, *b); }

private:
    const PhysicsSystem& system_;
};

struct PhysicsSystem::PairKey {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
};

/// One touching (or overlapping) pair of colliders in one step. `first` has the smaller key;
/// normals point from `first` toward `second`.
struct PhysicsSystem::ContactRecord {
    PairKey key;
    Ref<Collider2D> first;
    Ref<Collider2D> second;
    std::vector<ContactPoint2D> points;
};

PhysicsSystem::PhysicsSystem()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f * kScale))),
      filter_(std::make_unique<Filter>(*this)) {
    layerMasks_.fill(~0u);
    world_->SetContactFilter(filter_.get());
}

PhysicsSystem::~PhysicsSystem() = default;

Vector2 PhysicsSystem::gravity() const {
    return ToGame(world_->GetGravity());
}

void PhysicsSystem::SetGravity(Vector2 gravity) {
    world_->SetGravity(b2Vec2(gravity.x * kScale, gravity.y * kScale));
}

void PhysicsSystem::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    set(layerMasks_[layerA], layerB);
    set(layerMasks_[layerB], layerA);
    RefilterAll();
}

bool PhysicsSystem::GetLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return true;
    return (layerMasks_[layerA] >> layerB) & 1u;
}

bool PhysicsSystem::ShouldCollide(const b2Fixture& a, const b2Fixture& b) const {
    // Triggers never make Box2D contacts: CollectTriggers finds their overlaps.
    if (a.IsSensor() || b.IsSensor()) return false;
    return GetLayerCollision(ColliderOf(a)->builtLayer_, ColliderOf(b)->builtLayer_);
}

void PhysicsSystem::RefilterAll() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsSystem::Register(Rigidbody2D& body) {
    bodies_.push_back(&body);
}
void PhysicsSystem::Unregister(Rigidbody2D& body) {
    std::erase(bodies_, &body);
}
void PhysicsSystem::Register(Collider2D& collider) {
    staticColliders_.push_back(&collider);
}
void PhysicsSystem::Unregister(Collider2D& collider) {
    std::erase(staticColliders_, &collider);
}

int PhysicsSystem::bodyCount() const {
    return world_->GetBodyCount();
}

void PhysicsSystem::ShiftOrigin(Vector2 move) {
    world_->ShiftOrigin(b2Vec2(-move.x * kScale, -move.y * kScale));
    const Vector3 move3(move, 0.0f);
    // The kept poses moved without their transforms: compare them at the next step.
    for (Rigidbody2D* rb : bodies_) {
        rb->syncedPosition_ += move3;
        rb->syncedVersionKnown_ = false;
        if (rb->pendingMove_) *rb->pendingMove_ += move;
    }
    for (Collider2D* c : staticColliders_) {
        c->syncedPosition_ += move3;
        c->syncedVersionKnown_ = false;
        c->syncedLocalKnown_ = false;
    }
}

void PhysicsSystem::FixedStep() {
    const float dt = Time::fixedDeltaTime();
    if (dt <= 0.0f) return;
    SyncBeforeStep(dt);
    world_->Step(dt, velocityIterations, positionIterations);
    ++stepCount_;
    SyncAfterStep();

    CollectContacts(stepContacts_);
    CollectTriggers(stepTriggers_);
    Deliver(stepContacts_, contacts_, false);
    Deliver(stepTriggers_, triggers_, true);
}

namespace {

void RefreshLayer(Collider2D& collider, int& builtLayer, const std::vector<b2Fixture*>& fixtures) {
    const int layer = collider.gameObject().layer();
    if (layer == builtLayer) return;
    builtLayer = layer;
    for (b2Fixture* f : fixtures) f->Refilter();
}

}  // namespace

// Whether the world pose of `t` differs from the one `synced` last gave its body; if so the new
// one is noted in it. A transform whose matrix is up to date says by its version whether
// anything moved. One whose matrix is stale (a pickup wobbling in size, say, whose matrix only
// the drawing needs) is asked for its position and rotation instead, which costs less than
// bringing its matrix up to date; its version is known again once the matrix is.
template <class Synced>
bool PhysicsSystem::PoseChanged(const Transform& t, Synced& synced) {
    const bool stale = t.worldMatrixStale();
    if (!stale && synced.syncedVersionKnown_ && t.worldVersion() == synced.syncedVersion_) return false;
    const Vector3 p = t.position();
    const Quaternion r = t.rotation();
    synced.syncedVersionKnown_ = !stale;
    if (!stale) synced.syncedVersion_ = t.worldVersion();
    if (p == synced.syncedPosition_ && r == synced.syncedRotation_) return false;
    synced.syncedPosition_ = p;
    synced.syncedRotation_ = r;
    return true;
}

// PoseChanged for a collider without a body. A pickup wobbling in size keeps its matrix stale,
// and working out its world pose each step cost more than the rest of the static colliders
// together: while its local pose, its parent and the parent's version stand as they did when
// the pose was last worked out, the pose is the same (a change above reaches the parent's
// version: below an up-to-date matrix every change bumps it).
bool PhysicsSystem::StaticPoseChanged(Collider2D& c) {
    const Transform& t = c.transform();
    const bool stale = t.worldMatrixStale();
    const Transform* parent = stale ? t.parent() : nullptr;
    const HandleId parentId = parent ? parent->handle() : HandleId{};
    if (stale && c.syncedLocalKnown_ && parentId == c.syncedParent_ &&
        t.localPosition() == c.syncedLocalPosition_ && t.localRotation() == c.syncedLocalRotation_ &&
        (!parent || parent->worldVersion() == c.syncedParentVersion_)) {
        c.syncedVersionKnown_ = false;  // as PoseChanged leaves it for a stale matrix
        return false;
    }
    const bool changed = PoseChanged(t, c);
    c.syncedLocalKnown_ = stale;
    if (stale) {
        c.syncedLocalPosition_ = t.localPosition();
        c.syncedLocalRotation_ = t.localRotation();
        c.syncedParent_ = parentId;
        c.syncedParentVersion_ = parent ? parent->worldVersion() : 0u;
    }
    return changed;
}

void PhysicsSystem::SyncBeforeStep(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        if (PoseChanged(rb->transform(), *rb)) {
            body->SetTransform(b2Vec2(rb->syncedPosition_.x * kScale, rb->syncedPosition_.y * kScale),
                               EulerAngles(rb->syncedRotation_).z * kDeg2Rad);
            body->SetAwake(true);
        }
        if (rb->pendingMove_) {
            const b2Vec2 target(rb->pendingMove_->x * kScale, rb->pendingMove_->y * kScale);
            if (body->GetType() == b2_staticBody) {
                body->SetTransform(target, body->GetAngle());
            } else {
                rb->velocityBeforeMove_ = ToGame(body->GetLinearVelocity());
                body->SetLinearVelocity((1.0f / dt) * (target - body->GetPosition()));
                body->SetAwake(true);
            }
        }
        for (Collider2D* c : rb->colliders_) RefreshLayer(*c, c->builtLayer_, c->fixtures_);
    }
    for (Collider2D* c : staticColliders_) {
        // Most static colliders (ground, grass) never move: the version says so without
        // working out their world pose every step (asked here, where it costs no call).
        const Transform& t = c->transform();
        const bool unmoved =
            !t.worldMatrixStale() && c->syncedVersionKnown_ && t.worldVersion() == c->syncedVersion_;
        if (!unmoved && StaticPoseChanged(*c)) {
            c->ownBody_->SetTransform(b2Vec2(c->syncedPosition_.x * kScale, c->syncedPosition_.y * kScale),
                                      EulerAngles(c->syncedRotation_).z * kDeg2Rad);
            // A body asleep on it would otherwise hang in the air where it stood.
            for (b2ContactEdge* edge = c->ownBody_->GetContactList(); edge; edge = edge->next)
                edge->other->SetAwake(true);
        }
        RefreshLayer(*c, c->builtLayer_, c->fixtures_);
    }
}

void PhysicsSystem::SyncAfterStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled()) continue;
        const bool moved = rb->pendingMove_.has_value();
        if (moved) {
            // Land exactly where asked, and give the body back the velocity its owner set.
            const b2Vec2 target(rb->pendingMove_->x * kScale, rb->pendingMove_->y * kScale);
            body->SetTransform(target, body->GetAngle());
            if (body->GetType() != b2_staticBody) {
                const Vector2 v = rb->velocityBeforeMove_ * kScale;
                body->SetLinearVelocity(b2Vec2(v.x, v.y));
            }
            rb->pendingMove_.reset();
        }
        if (body->GetType() == b2_staticBody && !moved) continue;
        if (!body->IsAwake() && !moved) continue;
        Transform& t = rb->transform();
        const Vector2 p = ToGame(body->GetPosition());
        t.SetPosition(Vector3(p, t.position().z));
        if (!rb->freezeRotation_) {
            const float degrees = body->GetAngle() * kRad2Deg;
            if (degrees != EulerAngles(t.rotation()).z) t.SetRotation(QuaternionAngleZ(degrees));
        }
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
        rb->syncedVersion_ = t.worldVersion();
        rb->syncedVersionKnown_ = true;
    }
}

void PhysicsSystem::CollectContacts(std::vector<ContactRecord>& out) const {
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2D* a = ColliderOf(*c->GetFixtureA());
        Collider2D* b = ColliderOf(*c->GetFixtureB());
        if (a == b) continue;
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        Vector2 normal(manifold.normal.x, manifold.normal.y);
        if (KeyOf(*a) > KeyOf(*b)) {
            std::swap(a, b);
            normal = -normal;
        }
        ContactRecord record{{KeyOf(*a), KeyOf(*b)}, a, b, {}};
        for (int i = 0; i < c->GetManifold()->pointCount; ++i)
            record.points.push_back(
                {ToGame(manifold.points[i]), normal, manifold.separations[i] * kInverseScale});
        out.push_back(std::move(record));
    }
    // One pair may touch through several contacts (a circle on two edges of a chain): merge.
    std::stable_sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.key < y.key; });
    std::vector<ContactRecord> merged;
    for (auto& record : out) {
        if (!merged.empty() && merged.back().key == record.key) {
            auto& points = merged.back().points;
            points.insert(points.end(), record.points.begin(), record.points.end());
        } else {
            merged.push_back(std::move(record));
        }
    }
    out = std::move(merged);
}

namespace {

class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(b2Fixture& fixture, int child, std::vector<b2Fixture*>& hits)
        : fixture_(fixture), child_(child), hits_(hits) {}
    bool ReportFixture(b2Fixture* other) override {
        if (other->GetBody() == fixture_.GetBody()) return true;
        if (!fixture_.IsSensor() && !other->IsSensor()) return true;
        const b2Transform& xa = fixture_.GetBody()->GetTransform();
        const b2Transform& xb = other->GetBody()->GetTransform();
        const b2AABB& box = fixture_.GetAABB(child_);
        for (int j = 0; j < other->GetShape()->GetChildCount(); ++j) {
            if (!b2TestOverlap(box, other->GetAABB(j))) continue;
            if (b2TestOverlap(fixture_.GetShape(), child_, other->GetShape(), j, xa, xb)) {
                hits_.push_back(other);
                break;
            }
        }
        return true;
    }

private:
    b2Fixture& fixture_;
    int child_;
    std::vector<b2Fixture*>& hits_;
};

}  // namespace

void PhysicsSystem::CollectTriggers(std::vector<ContactRecord>& out) const {
    // Box2D makes no contacts for kinematic bodies against static ones, so every trigger
    // overlap is found here, by querying the fixtures of every moving body.
    std::vector<b2Fixture*> hits;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || body->GetType() == b2_staticBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                hits.clear();
                OverlapQuery query(*f, child, hits);
                world_->QueryAABB(&query, f->GetAABB(child));
                for (b2Fixture* other : hits) {
                    Collider2D* a = ColliderOf(*f);
                    Collider2D* b = ColliderOf(*other);
                    if (a == b || !GetLayerCollision(a->builtLayer_, b->builtLayer_)) continue;
                    if (KeyOf(*a) > KeyOf(*b)) std::swap(a, b);
                    out.push_back({{KeyOf(*a), KeyOf(*b)}, a, b, {}});
                }
            }
        }
    }
    std::sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.key < y.key; });
    out.erase(std::unique(out.begin(), out.end(), [](auto& x, auto& y) { return x.key == y.key; }),
              out.end());
}

namespace {

enum class Phase { enter, stay, exit };

void CallCollision(Phase phase, Collider2D& self, Collider2D& other,
                   const std::vector<ContactPoint2D>& points, bool selfIsFirst,
                   const std::vector<Ref<Component>>& listeners) {
    Collision2D collision;
    collision.collider = &other;
    collision.otherCollider = &self;
    collision.rigidbody = other.attachedRigidbody();
    const Vector2 selfVelocity =
        self.attachedRigidbody() ? self.attachedRigidbody()->velocity() : Vector2(0.0f);
    const Vector2 otherVelocity = collision.rigidbody ? collision.rigidbody->velocity() : Vector2(0.0f);
    collision.relativeVelocity = selfVelocity - otherVelocity;
    collision.contacts = points;
    // Stored normals point from the first collider to the second; ours point toward `self`.
    if (selfIsFirst)
        for (auto& p : collision.contacts) p.normal = -p.normal;
    for (auto& ref : listeners) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (phase) {
            case Phase::enter:
                c->OnCollisionEnter2D(collision);
                break;
            case Phase::stay:
                c->OnCollisionStay2D(collision);
                break;
            case Phase::exit:
                c->OnCollisionExit2D(collision);
                break;
        }
    }
}

void CallTrigger(Phase phase, Collider2D& other, const std::vector<Ref<Component>>& listeners) {
    Ref<Collider2D> otherRef(&other);
    for (auto& ref : listeners) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
        switch (phase) {
            case Phase::enter:
                c->OnTriggerEnter2D(other);
                break;
            case Phase::stay:
                c->OnTriggerStay2D(other);
                break;
            case Phase::exit:
                c->OnTriggerExit2D(other);
                break;
        }
    }
}

}  // namespace

// The components that hear about a collider: those on its object, and those on its body's
// object when the collider sits on a child of the body.
void PhysicsSystem::CollectListeners(Collider2D& collider) {
    listeners_.clear();
    for (auto& c : collider.gameObject().components()) listeners_.emplace_back(c.get());
    if (Rigidbody2D* rb = collider.attachedRigidbody(); rb && &rb->gameObject() != &collider.gameObject())
        for (auto& c : rb->gameObject().components()) listeners_.emplace_back(c.get());
}

void PhysicsSystem::Deliver(std::vector<ContactRecord>& current, std::vector<ContactRecord>& previous,
                            bool triggers) {
    struct Call {
        Phase phase;
        const ContactRecord* record;
    };
    std::vector<Call> calls;
    std::size_t i = 0, j = 0;
    while (i < current.size() || j < previous.size()) {
        if (j == previous.size() || (i < current.size() && current[i].key < previous[j].key)) {
            calls.push_back({Phase::enter, &current[i++]});
        } else if (i == current.size() || previous[j].key < current[i].key) {
            calls.push_back({Phase::exit, &previous[j++]});
        } else {
            calls.push_back({Phase::stay, &current[i++]});
            ++j;
        }
    }
    // Handlers may change bodies and colliders: every record holds handles, checked per call.
    for (const Call& call : calls) {
        const ContactRecord& r = *call.record;
        for (int side = 0; side < 2; ++side) {
            Collider2D* self = (side == 0 ? r.first : r.second).Get();
            Collider2D* other = (side == 0 ? r.second : r.first).Get();
            if (!self || !other) break;  // a destroyed collider takes its pair with it
            CollectListeners(*self);
            if (triggers) {
                CallTrigger(call.phase, *other, listeners_);
            } else {
                CallCollision(call.phase, *self, *other, r.points, side == 0, listeners_);
            }
        }
    }
    // This step's pairs are the ones the next step compares with; the old list, emptied, is
    // filled by the next step.
    previous.swap(current);
    current.clear();
    listeners_.clear();
}

}  // namespace engine
