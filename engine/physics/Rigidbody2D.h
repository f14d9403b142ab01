#pragma once
// A body of the 2D physics world. Colliders on its object and its children are its shapes.
// The body's pose flows to the object's transform after every physics step; a transform that
// someone else moved (a pool placing an object, the world recentering) is taken over by the
// body before the next step.

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"

#include <optional>
#include <vector>

class b2Body;

namespace engine {

class Collider2D;
class PhysicsSystem;

enum class RigidbodyType2D { dynamic, kinematic, staticBody };

class Rigidbody2D final : public Component {
public:
    ~Rigidbody2D() override;
    void Reflect(Reflector& reflector) override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    /// Changing the type drops the body's current contacts; contacts the new type has are
    /// reported again from the next step.
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::kinematic; }

    /// Game units per second.
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Multiplies the world's gravity for this body (dynamic bodies only).
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    /// A body that is not simulated takes no part in the world: no motion, no contacts.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);

    /// The body's position in game units (the object's x, y after the last step).
    Vector2 position() const;
    /// The body's angle in degrees, counter-clockwise.
    float rotation() const;
    /// Moves the body to `position` during the next physics step; a kinematic body gets the
    /// velocity that covers the distance in that step, so dynamic bodies in its way are pushed.
    /// After the step the body stands exactly at `position` and has its own velocity again.
    void MovePosition(Vector2 position);
    /// Sets the position at once (a teleport), without sweeping the way.
    void SetPosition(Vector2 position);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;
    friend class Collider2D;
    void CreateBody();
    void DestroyBody();
    void ApplySettings();
    void AdoptColliders();

    RigidbodyType2D bodyType_ = RigidbodyType2D::dynamic;
    float gravityScale_ = 1.0f;
    float linearDrag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool simulated_ = true;
    bool freezeRotation_ = false;

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::optional<Vector2> pendingMove_;
    Vector2 velocityBeforeMove_{0.0f};
    // The transform pose we last wrote or took over; any other pose is an outside edit.
    Vector3 syncedPosition_{0.0f};
    Quaternion syncedRotation_ = QuaternionIdentity();
    // The transform's world version when the pose above was last found to be its pose: until
    // the version moves there is nothing to compare.
    std::uint32_t syncedVersion_ = 0;
    bool syncedVersionKnown_ = false;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::RigidbodyType2D, "dynamic", "kinematic", "static");
