/*
 * Switches the rider between free flight, run by PhysicsObjectController, and rail riding, run by
 * RailAgent. A contact with a rail can hand the body to the agent with a speed reduced by the
 * angle of the hit. At each joint the agent crosses, the bend is measured, and a sharp enough
 * crest replaces the rail with a short straight ghost rail. When the agent runs out of line,
 * EndRail turns its speed back into a flight velocity.
 */
#include "game/player/RailPhysicsObjectController.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ground/RailController.h"
#include "game/player/PhysicsObjectController.h"
#include "game/player/RailAgent.h"
#include "game/player/RailMath.h"
#include "game/world/WorldProgressionController.h"
#include "modules/utilitycollection/AngleExtensionMethods.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(RailPhysicsObjectController)

using engine::Vector2;
namespace Angles = WispModules::UtilityCollection::AngleExtensionMethods;

void RailPhysicsObjectController::Reflect(engine::Reflector& r) {
    r.Field("railLayer", railLayer);
    r.Field("snapHitDot", snapHitDot);
    r.Field("snapVelocityNegation", snapVelocityNegation);
    r.Field("snapImpactThreshold", snapImpactThreshold);
    r.Field("snapUpwardAngle", snapUpwardAngle);
    r.Field("detachThreshold", detachThreshold);
    r.Field("detachThresholdDownward", detachThresholdDownward);
    r.Field("ghostRailDistance", ghostRailDistance);
    r.Field("minimumRailVelocity", minimumRailVelocity);
}

void RailPhysicsObjectController::Awake() {
    physics = GetComponent<PhysicsObjectController>();
    agent = GetComponent<RailAgent>();
    if (RailAgent* a = agent.Get()) {
        subscriptions_.push_back(a->onEndOfRailReached.Listen(this, &RailPhysicsObjectController::EndRail));
        subscriptions_.push_back(
            a->onNextRailLine.Listen(this, &RailPhysicsObjectController::CheckRailDisconnect));
        subscriptions_.push_back(
            a->onPreviousRailLine.Listen(this, &RailPhysicsObjectController::CheckRailDisconnect));
    }
    // This event belongs to the class, not to an object of the scene, so the subscription has to
    // be dropped in OnDestroy.
    subscriptions_.push_back(WorldProgressionController::onWorldRecenter.Listen(
        this, &RailPhysicsObjectController::OnWorldRecenter));
}

void RailPhysicsObjectController::OnDestroy() {
    subscriptions_.clear();
}

void RailPhysicsObjectController::OnWorldRecenter(Vector2 move) {
    // A ghost rail is a world-space polyline the shift does not move by itself.
    if (RailAgent* a = agent.Get()) a->ShiftOverride(move);
    lastDetachPosition += engine::Vector3(move, 0.0f);
}

// Derived from the agent instead of stored, so the two cannot disagree. A ghost rail counts as
// rail, and without an agent the state is physics.
RailPhysicsState RailPhysicsObjectController::state() const {
    const RailAgent* a = agent.Get();
    return a && a->isRailActive() ? RailPhysicsState::rail : RailPhysicsState::physics;
}

Vector2 RailPhysicsObjectController::velocity() const {
    const PhysicsObjectController* p = physics.Get();
    const engine::Rigidbody2D* body = p ? p->body.Get() : nullptr;
    if (body && !body->isKinematic()) return body->velocity();
    const RailAgent* a = agent.Get();
    // The agent's speed is signed: along a line pointing right, -4 gives (-4, 0).
    return a ? RailMath::Direction(a->line) * a->velocity : Vector2(0.0f);
}

void RailPhysicsObjectController::Push(float force) {
    if (state() == RailPhysicsState::rail) {
        agent->Push(force);
    } else if (PhysicsObjectController* p = physics.Get()) {
        p->Push(force);
    }
}

void RailPhysicsObjectController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    CheckRailCollision(collision, true);
}

void RailPhysicsObjectController::OnCollisionStay2D(const engine::Collision2D& collision) {
    CheckRailCollision(collision, false);
}

void RailPhysicsObjectController::CheckRailCollision(const engine::Collision2D& collision, bool impact) {
    if (state() == RailPhysicsState::rail || collision.contactCount() == 0) return;
    const int layer = collision.gameObject().layer();
    // railLayer is a bit mask, so layer 3 is tested with bit 3; the range check keeps the shift
    // valid.
    if (layer < 0 || layer > 31 || !((railLayer >> layer) & 1)) return;
    RailController* rail = collision.gameObject().GetComponentInParent<RailController>();
    PhysicsObjectController* p = physics.Get();
    RailAgent* a = agent.Get();
    if (!rail || !p || !a) return;

    // The line under the contact: its horizontal place projected onto the line. A contact past
    // either end (the round rider touching the rail's end point from beyond it) lands on that
    // end, never back at the rail's start.
    const engine::ContactPoint2D& contact = collision.GetContact(0);
    const std::vector<Vector2>& points = rail->points();
    if (points.size() < 2) return;
    const float x = contact.point.x - rail->railPosition().x;
    std::size_t i = 0;
    while (i + 2 < points.size() && x >= points[i + 1].x) ++i;
    const int index = static_cast<int>(i);
    const Vector2 line = points[i + 1] - points[i];
    // Converts the horizontal offset to a distance along the line: 1.5 into a line of (3, 4)
    // becomes 2.5 of its length 5. The inner max keeps the clamp's bounds in order for a line that
    // does not run right.
    const float along = std::clamp(x - points[i].x, 0.0f, std::max(line.x, 0.0f));
    const float position = line.x > 0.0f ? along * glm::length(line) / line.x : 0.0f;

    const Vector2 before = p->lastFrameVelocity;
    const float speed = glm::length(before);
    // The cosine of the angle between line and flight: 1 along the line, 0 for a square hit or a
    // still rider.
    const float c = glm::dot(RailMath::Direction(line), RailMath::Direction(before));
    float railSpeed = 0.0f;
    // A fast first hit at a steep angle does not snap, and the body stays in free flight. A
    // contact that persists snaps whatever its angle or speed, because impact is then false.
    if (std::abs(c) > snapHitDot || speed <= snapImpactThreshold || !impact) {
        // With a speed of 10, c at 0.8 and a snapVelocityNegation of 0.5, the rider keeps 10 * (1
        // - 0.2 * 0.5) = 9. The floor below is a share of the incoming speed, not a fixed speed.
        railSpeed = speed * (1.0f - (1.0f - c) * snapVelocityNegation);
        railSpeed = std::max(railSpeed, speed * minimumRailVelocity);
        a->SetRail(rail, index, position, railSpeed);
        // Zeroes the body's velocity, which loses nothing since the agent already holds the rail
        // speed.
        p->DeactivatePhysics();
    }
    if (impact) {
        // Without a snap railSpeed is still 0, so the whole speed counts as power and onLanding
        // gets 1. Going from 10 to 9 gives a power of 1 and a landing of 0.1.
        const float power = speed - railSpeed;
        onImpact.Raise(contact.point, Angles::GetAngle(contact.normal), power);
        // A contact without speed lost nothing.
        onLanding.Raise(speed > 0.0f ? power / speed : 0.0f);
    }
}

void RailPhysicsObjectController::CheckRailDisconnect() {
    RailAgent* a = agent.Get();
    if (!a) return;
    const Vector2 line = a->line;
    const Vector2 previous = a->previousLine;
    const float v = a->velocity;
    const bool downward = (v > 0.0f && line.y < 0.0f) || (v < 0.0f && line.y > 0.0f);
    const float threshold = downward ? detachThresholdDownward : detachThreshold;
    // Speed times the drop in slope. Riding right at 10 from slope 0.2 to -0.3 gives 5, and
    // crossing the same crest leftward gives 5 too, as both signs flip. A dip comes out negative.
    const float bend = v * (previous.y / previous.x - line.y / line.x);
    // A vertical or degenerate line has no slope to compare: that joint is no crest.
    if (!std::isfinite(bend) || bend < threshold) return;
    // A bend of 0 gets here only with a threshold of 0 or less; without speed there is no side on
    // which to lay a ghost rail.
    if (v == 0.0f) {
        EndRail();
        return;
    }
    // The ghost rail carries on straight from the line just left. With a distance of 2, direction
    // (1, 0) and the joint at (5, 3), it runs from (5, 3) to (7, 3) going right, or from (3, 3) to
    // (5, 3) going left. The points keep their left-to-right order because SetOverride enters at
    // the far end when the speed is negative.
    const Vector2 along = RailMath::Direction(previous) * ghostRailDistance;
    if (v > 0.0f) {
        const Vector2 start = a->railPosition + a->linePointA;
        a->SetOverride({start, start + along});
    } else {
        const Vector2 end = a->railPosition + a->linePointB;
        a->SetOverride({end - along, end});
    }
}

void RailPhysicsObjectController::EndRail() {
    if (state() != RailPhysicsState::rail) return;
    RailAgent* a = agent.Get();
    // Ends the rail first, so listeners of onRailEnd already see the physics state.
    a->BreakRail();
    const Vector2 launch = Angles::RotateVector(RailMath::Direction(a->line), snapUpwardAngle) * a->velocity;
    // Must come before onRailEnd: PlayerCharacterController answers that event by choosing a
    // gravity from the body's vertical velocity, which has to be the launch velocity by then.
    if (PhysicsObjectController* p = physics.Get()) p->ActivatePhysics(launch);
    lastDetachPosition = transform().position();
    onRailEnd.Raise();
}
