#pragma once
// A body that is either in free flight (the physics world moves it) or riding a rail (its rail
// agent carries it). It snaps onto a rail on contact, leaves along a short straight ghost rail
// at a crest sharp enough for its speed, and flies off at the end of any rail polyline.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"

#include <vector>

namespace engine {
struct Collision2D;
}
class PhysicsObjectController;
class RailAgent;

enum class RailPhysicsState { physics = 0, rail = 1 };

class RailPhysicsObjectController : public engine::Component {
public:
    /// A first contact with a rail: where, the contact normal's angle (degrees from straight
    /// up, counter-clockwise) and the speed lost.
    engine::Event<engine::Vector2, float, float> onImpact;
    /// The same contact as the share of the speed lost, 0..1.
    engine::Event<float> onLanding;
    /// The body left the rail into free flight.
    engine::Event<> onRailEnd;

    engine::Ref<PhysicsObjectController> physics;
    engine::Ref<RailAgent> agent;

    // Authored.
    /// Object layers (bit n for layer n) whose colliders are rails.
    int railLayer = 0;
    /// A first contact snaps when |cos| between rail line and flight direction exceeds this.
    float snapHitDot = 0.7f;
    /// How much of the speed a landing across the line removes.
    float snapVelocityNegation = 0.5f;
    /// A first contact at or below this speed always snaps.
    float snapImpactThreshold = 2.0f;
    /// Counter-clockwise tilt of the launch direction when leaving a rail, degrees.
    float snapUpwardAngle = 5.0f;
    /// Bend (speed × drop of the slope) at which the body leaves the rail...
    float detachThreshold = 10.0f;
    /// ...and the same when the travel on the new line goes downward.
    float detachThresholdDownward = 10.0f;
    float ghostRailDistance = 1.0f;
    /// Least share of the impact speed that the rail speed keeps on snapping.
    float minimumRailVelocity = 0.3f;

    /// Where the object was when it last left a rail (moves with the world's recentering).
    engine::Vector3 lastDetachPosition{0.0f};

    RailPhysicsState state() const;
    /// The body's velocity in flight; on a rail the rail speed along the current line.
    engine::Vector2 velocity() const;
    /// Speeds the rider up (down for negative force) along its way.
    void Push(float force);

    void EndRail();
    void CheckRailCollision(const engine::Collision2D& collision, bool impact);
    void CheckRailDisconnect();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

protected:
    /// Moves what is kept in world coordinates with the world's shift.
    virtual void OnWorldRecenter(engine::Vector2 move);

private:
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
};

MOODSLOPE_ENUM_NAMES(RailPhysicsState, "physics", "rail");
