#pragma once
// The base of every 2D collider. A collider belongs to the nearest Rigidbody2D on its object or
// its parents; without one it is static and stands where its transform stands.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;
class PhysicsSystem;

/// Maps points of a collider's local space into its body's frame, in world-sized game units
/// (Box2D bodies have no scale).
struct ColliderFrame {
    Matrix4 colliderToWorld{1.0f};
    Vector2 bodyPosition{0.0f};
    float bodyAngleRadians = 0.0f;
    /// Call after setting bodyAngleRadians: ToBody uses its cosine and sine.
    void SetBodyAngle(float radians);
    Vector2 ToBody(Vector2 local) const;
    /// The larger of the collider's world x and y scale.
    float scale = 1.0f;

private:
    float cos_ = 1.0f;
    float sin_ = 0.0f;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;
    void Reflect(Reflector& reflector) override;

    /// A trigger takes no part in collisions and reports overlaps through the trigger call-ins.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    /// Shifts the shape in the collider's local space.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    float density() const { return density_; }
    void SetDensity(float density);

    /// The rigid body this collider belongs to, or nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// True while the collider has shapes in the world.
    bool isBuilt() const { return !fixtures_.empty(); }
    /// This collider's place among the colliders built in the current runtime's world, counted
    /// from 1 at its first build and kept from then on (0 until then). Contact call-ins are
    /// made in this order, so they never depend on what earlier runtimes of the process did.
    std::uint64_t worldOrder() const { return worldOrder_; }

    /// Builds the shapes again from the current fields and the collider's pose relative to its
    /// body. Setters call it; call it yourself after moving a collider within its body.
    void Rebuild();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Adds this collider's shapes to `body` through AddShape.
    virtual void CreateShapes(b2Body& body, const ColliderFrame& frame) = 0;
    void AddShape(b2Body& body, const b2Shape& shape);
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    /// The frame the shapes were built in, from the current transforms.
    ColliderFrame CurrentFrame() const;

private:
    friend class PhysicsSystem;
    friend class Rigidbody2D;
    void Build();
    void Release();
    // The body's fixtures are gone (the body was destroyed): forget ours without touching them.
    void ForgetFixtures();

    bool isTrigger_ = false;
    Vector2 offset_{0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    float density_ = 1.0f;

    Ref<Rigidbody2D> attached_;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a rigid body
    std::vector<b2Fixture*> fixtures_;
    int builtLayer_ = 0;
    Vector3 syncedPosition_{0.0f};
    Quaternion syncedRotation_ = QuaternionIdentity();
    // The transform's world version when the pose above was last found to be its pose: until
    // the version moves there is nothing to compare.
    std::uint32_t syncedVersion_ = 0;
    bool syncedVersionKnown_ = false;
    // For a transform whose matrix was stale when the pose above was found: its local pose, its
    // parent and the parent's world version then. While none of them moves, neither did it.
    bool syncedLocalKnown_ = false;
    Vector3 syncedLocalPosition_{0.0f};
    Quaternion syncedLocalRotation_ = QuaternionIdentity();
    HandleId syncedParent_;  // a handle, not an address: a new parent may sit where an old one was
    std::uint32_t syncedParentVersion_ = 0;
    std::uint64_t worldOrder_ = 0;
};

}  // namespace engine
