/*
 * Moves a body along a polyline by integrating one signed speed and spending the resulting
 * distance line by line. The polyline is either the points of the current rail, relative to the
 * rail's position, or a world-space override. Each step refreshes the points, updates the speed,
 * walks over joints and linked rails, then places the body. Events are raised during the walk, and
 * their handlers may replace or end the rail before the step is over.
 */
#include "game/player/RailAgent.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/ground/RailController.h"
#include "game/player/RailMath.h"

MOODSLOPE_COMPONENT(RailAgent)

using engine::Vector2;

bool RailAgent::isRailActive() const {
    return useOverride || rail.Get() != nullptr;
}

void RailAgent::Reflect(engine::Reflector& r) {
    r.Field("groundOffset", groundOffset);
    r.Field("railGravity", railGravity);
    r.Field("linearFriction", linearFriction);
    r.Field("minimumVelocity", minimumVelocity);
    r.Field("maximumVelocity", maximumVelocity);
}

void RailAgent::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
}

void RailAgent::FixedUpdate() {
    Step(engine::Time::fixedDeltaTime());
}

// The line itself is not loaded here; firstFrame makes the next Step copy it to previousLine, so
// no stale line from an earlier rail is compared.
void RailAgent::SetRail(RailController* newRail, int newRailIndex, float newPosition, float newVelocity) {
    SetRail(newRail, newRailIndex);
    position = newPosition;
    velocity = newVelocity;
    firstFrame = true;
    useOverride = false;
}

void RailAgent::SetRail(RailController* newRail, int newRailIndex) {
    rail = newRail;
    points_ = newRail ? &newRail->points() : nullptr;
    // Needs points_ to be set already. With 5 points, -2 becomes 3, the first point of the last
    // line; with fewer than 2 points it stays negative, which the caller must check.
    railIndex = newRailIndex < 0 ? newRailIndex + pointCount() : newRailIndex;
    railPosition = newRail ? newRail->railPosition() : Vector2(0.0f);
    useOverride = false;
}

// Keeps line and velocity, from which RailPhysicsObjectController::EndRail computes the launch
// after this call.
void RailAgent::BreakRail() {
    rail.Reset();
    useOverride = false;
}

// Leaves rail set, so the agent still counts as on it once the override is cleared at its end.
void RailAgent::SetOverride(std::vector<Vector2> polyline) {
    overridePoints = std::move(polyline);
    points_ = &overridePoints;
    railPosition = Vector2(0.0f);
    firstFrame = true;
    useOverride = true;
    const int lines = pointCount() - 1;
    if (lines < 1) {
        railIndex = 0;
        position = 0.0f;
        return;
    }
    railIndex = velocity >= 0.0f ? 0 : lines - 1;
    LoadLine();
    position = velocity >= 0.0f ? 0.0f : glm::length(line);
    contactPoint = railPosition + linePointA + RailMath::Direction(line) * position;
}

void RailAgent::Push(float force) {
    if (isRailActive()) velocity += force;
}

void RailAgent::ShiftOverride(Vector2 move) {
    for (Vector2& p : overridePoints) p += move;
    if (useOverride) contactPoint += move;
}

// Requires 0 <= railIndex <= pointCount() - 2, as it reads two neighbouring points.
void RailAgent::LoadLine() {
    linePointA = points()[static_cast<std::size_t>(railIndex)];
    linePointB = points()[static_cast<std::size_t>(railIndex) + 1];
    line = linePointB - linePointA;
}

void RailAgent::Step(float dt) {
    if (!isRailActive()) return;
    // Read the rail's position every step: that keeps the agent on it when the world shifts.
    if (useOverride) {
        railPosition = Vector2(0.0f);
        points_ = &overridePoints;
    } else {
        railPosition = rail->railPosition();
        points_ = &rail->points();
    }
    const int count = pointCount();
    if (count < 2 || railIndex < 0 || railIndex + 1 >= count) {
        // The rail lost the line the agent stood on (its piece was rebuilt): nothing to follow.
        ReachEnd(true);
        return;
    }
    LoadLine();
    const Vector2 dir = RailMath::Direction(line);
    contactPoint = railPosition + linePointA + dir * position;
    if (firstFrame) {
        firstFrame = false;
        previousLine = line;
    }

    // Both stay zero on an override, where only acceleration and the speed limits change the
    // speed. On a rail the pull follows the slope: a direction of (0.6, -0.8) with a railGravity
    // of 10 gives 8, and the same slope upward gives -8.
    float gravity = 0.0f;
    float friction = 0.0f;
    if (!useOverride) {
        gravity = railGravity * glm::dot(dir, Vector2(0.0f, -1.0f));
        friction = linearFriction;
    }
    const bool useMinimum = minimumVelocity.inUse;
    const MinimumVelocity minimum = useMinimum ? minimumVelocity.value() : MinimumVelocity{};
    // Below the soft limit a climb costs no speed.
    if (useMinimum && velocity < minimum.softLimit && gravity < 0.0f) gravity = friction = 0.0f;
    velocity += dt * (gravity + acceleration - friction);
    if (useMinimum) velocity = minimum.Apply(velocity, dt);
    velocity = maximumVelocity.Apply(velocity, dt);

    // The distance left to walk in this step. At 2.5 on a line of length 3, a distance of 0.8 uses
    // 0.5 to reach the joint and puts the agent at 0.3 on the next line.
    float d = velocity * dt;
    while (d != 0.0f) {
        const float remaining = glm::length(line) - position;
        if (d >= remaining) {
            if (railIndex + 1 < pointCount() - 1) {
                ++railIndex;
                previousLine = line;
            } else if (RailController* next = useOverride ? nullptr : rail->next.Get()) {
                SetRail(next, 0);
                previousLine = line;
                if (pointCount() < 2) return ReachEnd(true);
            } else {
                return ReachEnd(true);
            }
            position = 0.0f;
            LoadLine();
            d -= remaining;
            // Raised once the new line is loaded and the distance reduced, so a handler can
            // compare line with previousLine, and an override it sets is walked with the distance
            // left.
            onNextRailLine.Raise();
        } else if (position + d > 0.0f) {
            position += d;
            d = 0.0f;
        } else {
            if (railIndex > 0) {
                --railIndex;
            } else if (RailController* previous = useOverride ? nullptr : rail->previous.Get()) {
                SetRail(previous, -2);
                // A linked rail with fewer than 2 points has no last line to enter.
                if (railIndex < 0) return ReachEnd(false);
            } else {
                return ReachEnd(false);
            }
            previousLine = line;
            LoadLine();
            // The distance walked back to the joint is added to the negative d: from 0.2 with d at
            // -0.5, -0.3 remains for the previous line.
            const float old = position;
            position = glm::length(line);
            d += old;
            onPreviousRailLine.Raise();
        }
        // A handler may have re-placed the agent (a ghost rail) or let go of it.
        if (!isRailActive()) return;
    }
    MoveBody();
}

void RailAgent::ReachEnd(bool forward) {
    // Stay where the polyline ends in the direction of travel; the rest of the step is lost.
    if (pointCount() >= 2 && railIndex >= 0 && railIndex + 1 < pointCount()) {
        LoadLine();
        position = forward ? glm::length(line) : 0.0f;
        // points_ still refers to the override here, so MoveBody can place the body at its end.
        useOverride = false;
        MoveBody();
    } else {
        useOverride = false;
    }
    // Comes last because a listener may hand the body back to free flight, and a later MoveBody
    // would overwrite its launch velocity.
    onEndOfRailReached.Raise();
}

void RailAgent::MoveBody() {
    const Vector2 dir = RailMath::Direction(line);
    contactPoint = railPosition + linePointA + dir * position;
    // The direction turned a quarter left: (1, 0) gives (0, 1), so on a rail running right the
    // body sits above the line.
    const Vector2 normal(-dir.y, dir.x);
    if (engine::Rigidbody2D* b = body.Get()) {
        b->SetVelocity(dir * velocity);
        b->MovePosition(contactPoint + normal * groundOffset);
    }
    onPostMoveFrame.Raise();
}
