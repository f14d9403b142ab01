#pragma once
// The 2D physics world. One fixed step of the frame: every behaviour's FixedUpdate, then
// PhysicsSystem::FixedStep, which
//   1. takes over transforms that were moved from outside (object -> body),
//   2. steps Box2D by Time::fixedDeltaTime() (the step length, never the frame's scaled time),
//   3. writes the bodies' poses to their transforms (body -> object),
//   4. finds the contacts and trigger overlaps of this step and delivers the call-ins.
// Call-ins run after the step returned, so they may destroy objects, change body types or
// move bodies.

#include "engine/core/Runtime.h"
#include "engine/math/Types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Collider2D;
class Transform;

class PhysicsSystem final : public RuntimeSystem {
public:
    static constexpr int kLayerCount = 32;

    PhysicsSystem();
    ~PhysicsSystem() override;
    void FixedStep() override;

    /// Game units per second squared.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    /// Whether colliders on these two object layers meet (both ways). All pairs meet by default.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    /// Moves every body by `move` (game units) in one step, for the world recentering. The
    /// transforms that the recentering moves by the same amount stay in step with their bodies;
    /// a body whose object is not moved is put back under its object before the next step.
    void ShiftOrigin(Vector2 move);

    int velocityIterations = 8;
    int positionIterations = 3;

    /// Steps taken so far.
    std::int64_t stepCount() const { return stepCount_; }
    /// Bodies in the Box2D world (rigid bodies and static collider bodies).
    int bodyCount() const;

    /// The Box2D world, for code of this folder.
    b2World& world() { return *world_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Filter;
    struct PairKey;
    struct ContactRecord;
    struct PendingCall;

    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    bool ShouldCollide(const b2Fixture& a, const b2Fixture& b) const;
    void RefilterAll();

    template <class Synced>
    static bool PoseChanged(const Transform& t, Synced& synced);
    static bool StaticPoseChanged(Collider2D& collider);
    void SyncBeforeStep(float dt);
    void SyncAfterStep();
    void CollectContacts(std::vector<ContactRecord>& out) const;
    void CollectTriggers(std::vector<ContactRecord>& out) const;
    void Deliver(std::vector<ContactRecord>& current, std::vector<ContactRecord>& previous, bool triggers);
    /// The components that hear about `collider`, into listeners_.
    void CollectListeners(Collider2D& collider);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    std::array<std::uint32_t, kLayerCount> layerMasks_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> staticColliders_;
    std::vector<ContactRecord> contacts_;
    std::vector<ContactRecord> triggers_;
    // Lists each step fills and empties again, kept so that a step allocates nothing once they
    // have grown (steps never nest).
    std::vector<ContactRecord> stepContacts_;
    std::vector<ContactRecord> stepTriggers_;
    std::vector<Ref<Component>> listeners_;
    std::int64_t stepCount_ = 0;
    std::uint64_t collidersBuilt_ = 0;
};

}  // namespace engine
