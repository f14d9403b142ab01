#pragma once
// The player's rider: a rail physics object with one control. Holding a touch or the dive key
// makes it dive: on a rail it accelerates along the rail, in the air its gravity is multiplied
// (more while it still rises). Put it before the RailAgent on the rider's object, so each
// physics step sets the rail acceleration before the agent integrates it.

#include "engine/input/KeyCode.h"
#include "game/player/RailPhysicsObjectController.h"

namespace engine {
class CircleCollider2D;
}
class PlayerChallengeBoostController;

class PlayerCharacterController final : public RailPhysicsObjectController {
public:
    engine::KeyCode downKey = engine::KeyCode::Space;
    /// Acceleration along the rail while diving, units per second squared.
    float railBoostSpeed = 10.0f;
    /// Extra rail gravity while diving, units per second squared on a vertical drop: the dive
    /// makes the rider heavy, so it speeds a descent and brakes a climb (0: no such part).
    float railDiveGravity = 0.0f;
    /// Gravity multiplier while diving in the air...
    float downGravityMultiplier = 2.0f;
    /// ...times this while the body still moves upward.
    float downMultiplierWhenUpward = 1.5f;
    /// Added to the rail boost while the challenge boost is charged.
    float extraRailBoostSpeed = 0.0f;

    engine::Ref<PlayerChallengeBoostController> challengeBoost;
    engine::Ref<engine::CircleCollider2D> circleCollider;

    bool isTouchDown = false;
    bool isKeyDown = false;
    /// The main ground layer's level when the rider last left a rail (moved with the world's
    /// shifts, so a jump's height stays its own across a shift in flight).
    float groundLevelAtStartJump = 0.0f;
    /// Gap left between the rider and the ground under it when it is placed at the start.
    float spawnClearance = 0.25f;
    /// The start place has been checked against the first ground under it.
    bool spawnChecked = false;

    /// Lifts a rider that starts inside the ground (the first hill can be taller than its
    /// authored place) to just above the outline under its collider. False while no ground
    /// covers it yet; the rider then checks again on the next step.
    bool LiftAboveGround();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    void OnWorldRecenter(engine::Vector2 move) override;

private:
    void ApplyDive();
    void OnRailEnd();
};
