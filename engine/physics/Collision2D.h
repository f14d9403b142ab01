#pragma once
// What a contact call-in receives. The data is transient: do not keep a reference to it past
// the call.

#include "engine/math/Types.h"

#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    /// World position of the contact, game units.
    Vector2 point{0.0f};
    /// Unit normal pointing out of the other collider, toward this one (up for a ball that
    /// lands on the ground).
    Vector2 normal{0.0f};
    /// Negative when the shapes overlap, game units.
    float separation = 0.0f;
};

struct Collision2D {
    /// The collider that was hit (the other one).
    Collider2D* collider = nullptr;
    /// This object's collider in the contact.
    Collider2D* otherCollider = nullptr;
    /// The other collider's rigid body, or nullptr when it is static without one.
    Rigidbody2D* rigidbody = nullptr;
    /// Velocity of this collider's body minus the other's, game units per second.
    Vector2 relativeVelocity{0.0f};
    /// Touching points (empty for an exit).
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
    /// The other collider's object.
    GameObject& gameObject() const;
};

}  // namespace engine
