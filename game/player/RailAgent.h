#pragma once
// Carries a kinematic body along rails: integrates a speed along the current line (rail
// gravity, constant friction, a boost, a minimum and a weather maximum), walks lines and linked
// rails, and moves the body to the line's point lifted by the ground offset. Runs every physics
// step, after the rider's control has set `acceleration` (put the control first on the object).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/player/RailSpeedLimits.h"
#include "modules/dynamicvariables/OptionalValues.h"

#include <vector>

namespace engine {
class Rigidbody2D;
}
class RailController;

class RailAgent final : public engine::Component {
public:
    /// Ran off the end of the rail chain (or of the override polyline); the agent stands at
    /// that end. Whoever listens decides what happens next (the rider flies off).
    engine::Event<> onEndOfRailReached;
    engine::Event<> onNextRailLine;
    engine::Event<> onPreviousRailLine;
    /// After every move of the body.
    engine::Event<> onPostMoveFrame;

    engine::Ref<engine::Rigidbody2D> body;
    /// The current rail; empty in free flight.
    engine::Ref<RailController> rail;

    // Authored.
    /// Distance of the body's centre from the line, along its left normal (the rider's radius).
    float groundOffset = 0.5f;
    /// Units per second squared along a vertical line.
    float railGravity = 10.0f;
    /// Constant deceleration on a rail, units per second squared.
    float linearFriction = 0.0f;
    WispModules::DynamicVariables::OptionalValue<MinimumVelocity> minimumVelocity;
    WeatherMaximumVelocity maximumVelocity;

    // State.
    /// Extra acceleration along the rail, set every physics step by the rider's control.
    float acceleration = 0.0f;
    /// Signed speed along the rail, positive toward higher point indices (to the right).
    float velocity = 0.0f;
    int railIndex = 0;
    /// Distance along the current line from its first point.
    float position = 0.0f;
    engine::Vector2 line{0.0f};
    engine::Vector2 linePointA{0.0f};
    engine::Vector2 linePointB{0.0f};
    /// World point on the line under the body.
    engine::Vector2 contactPoint{0.0f};
    engine::Vector2 previousLine{0.0f};
    /// A world-space polyline followed instead of the rail (a ghost rail over a crest).
    std::vector<engine::Vector2> overridePoints;
    bool useOverride = false;
    engine::Vector2 railPosition{0.0f};
    bool firstFrame = false;

    /// The polyline of this step: the rail's points, or overridePoints.
    const std::vector<engine::Vector2>& points() const { return points_ ? *points_ : kNoPoints; }

    bool isRailActive() const;

    /// Places the agent: rail and line, position along it, speed; the next step starts fresh.
    void SetRail(RailController* newRail, int newRailIndex, float newPosition, float newVelocity);
    /// Changes rail and line (a negative index counts from the end: -2 is the last line);
    /// position and speed stay.
    void SetRail(RailController* newRail, int newRailIndex);
    /// Stops acting: no rail, no override.
    void BreakRail();
    /// Follows `polyline` (world space) from its start in the direction of travel.
    void SetOverride(std::vector<engine::Vector2> polyline);
    /// An instant change of speed while on a rail.
    void Push(float force);
    /// Moves the override polyline with the world when it is recentered.
    void ShiftOverride(engine::Vector2 move);

    /// One physics step of `deltaTime` seconds.
    void Step(float deltaTime);

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;

private:
    static inline const std::vector<engine::Vector2> kNoPoints{};
    int pointCount() const { return static_cast<int>(points().size()); }
    void LoadLine();
    void MoveBody();
    void ReachEnd(bool forward);

    // Read in place: the rail's points do not change while a rider is on it.
    const std::vector<engine::Vector2>* points_ = nullptr;
};
