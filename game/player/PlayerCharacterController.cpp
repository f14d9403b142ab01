#include "game/player/PlayerCharacterController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/flow/GameController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PhysicsObjectController.h"
#include "game/player/PlayerChallengeBoostController.h"
#include "game/player/RailAgent.h"
#include "game/player/RailMath.h"

#include <string>

MOODSLOPE_COMPONENT(PlayerCharacterController)

void PlayerCharacterController::Reflect(engine::Reflector& r) {
    RailPhysicsObjectController::Reflect(r);
    std::string key(engine::KeyCodeName(downKey));
    r.Field("downKey", key);
    if (r.isReading()) {
        if (auto parsed = engine::KeyCodeFromName(key)) {
            downKey = *parsed;
        } else {
            engine::Log::Error("PlayerCharacterController: unknown downKey '{}'; keeping {}", key,
                               engine::KeyCodeName(downKey));
        }
    }
    r.Field("railBoostSpeed", railBoostSpeed);
    r.Field("railDiveGravity", railDiveGravity);
    r.Field("downGravityMultiplier", downGravityMultiplier);
    r.Field("downMultiplierWhenUpward", downMultiplierWhenUpward);
}

void PlayerCharacterController::Awake() {
    RailPhysicsObjectController::Awake();
    challengeBoost = GetComponentInChildren<PlayerChallengeBoostController>();
    circleCollider = GetComponentInChildren<engine::CircleCollider2D>();
    onRailEnd.Subscribe(this, &PlayerCharacterController::OnRailEnd);
}

void PlayerCharacterController::Start() {
    spawnChecked = LiftAboveGround();
}

bool PlayerCharacterController::LiftAboveGround() {
    // Only a rider in flight can be inside the ground; on a rail the agent places it.
    if (state() == RailPhysicsState::rail) return true;
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    if (!main) return true;  // a scene without ground has nothing to be inside of
    const engine::CircleCollider2D* circle = circleCollider.Get();
    const float radius = circle ? circle->radius() : 0.0f;
    const engine::Vector3 p = transform().position();
    float top = 0.0f;
    if (!main->GetHighestGround(p.x - radius, p.x + radius, top)) return false;
    const float lowest = top + radius + spawnClearance;
    if (p.y >= lowest) return true;
    PhysicsObjectController* physicsObject = physics.Get();
    if (engine::Rigidbody2D* body = physicsObject ? physicsObject->body.Get() : nullptr) {
        body->SetPosition(engine::Vector2(p.x, lowest));
    } else {
        transform().SetPosition(engine::Vector3(p.x, lowest, p.z));
    }
    engine::Log::Info("The rider started inside the ground at ({:.2f}, {:.2f}); lifted to {:.2f}", p.x, p.y,
                      lowest);
    return true;
}

void PlayerCharacterController::Update() {
    // A press made while play is not allowed (the one that starts or resumes it) is no dive.
    if (engine::Input::GetKeyDown(downKey) && GameController::GameplayInputAllowed()) isKeyDown = true;
    if (engine::Input::GetKeyUp(downKey)) isKeyDown = false;
    const bool held = engine::Input::touchCount() > 0 || isKeyDown;
    isTouchDown = held && GameController::GameplayInputAllowed();
}

void PlayerCharacterController::FixedUpdate() {
    // The first ground may come after the start (biomes fill the settings on their first frame).
    if (!spawnChecked) spawnChecked = LiftAboveGround();
    if (state() == RailPhysicsState::rail) {
        if (RailAgent* a = agent.Get()) {
            const float downhill = -RailMath::Direction(a->line).y;  // sine of the slope, < 0 climbing
            a->acceleration =
                isTouchDown ? railBoostSpeed + extraRailBoostSpeed + railDiveGravity * downhill : 0.0f;
        }
    } else {
        ApplyDive();
    }
}

void PlayerCharacterController::ApplyDive() {
    PhysicsObjectController* p = physics.Get();
    engine::Rigidbody2D* body = p ? p->body.Get() : nullptr;
    if (!body) return;
    float multiplier = downGravityMultiplier;
    if (body->velocity().y > 0.0f) multiplier *= downMultiplierWhenUpward;
    p->MultiplyGravity(isTouchDown ? multiplier : 1.0f);
}

void PlayerCharacterController::OnRailEnd() {
    // A held dive takes effect in the very step of the launch.
    ApplyDive();
    if (GroundGeneratorController* main = GroundController::MainGroundLayer())
        groundLevelAtStartJump = main->groundLevel;
}

void PlayerCharacterController::OnWorldRecenter(engine::Vector2 move) {
    RailPhysicsObjectController::OnWorldRecenter(move);
    // The level is a height in the world: unshifted, a shift in flight would count the world's
    // whole move as height gained.
    groundLevelAtStartJump += move.y;
}
