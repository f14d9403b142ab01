/*
 * Chooses one sprite frame and one rotation per step from a three-state machine driven by the
 * rider's rail state and velocity. Step works out what is wanted once, then runs the rolling,
 * walking and soaring blocks in that order, so a change out of rolling already shows its first
 * transition frame in the same step. Walking and soaring each keep a transition counter that runs
 * up on the way in and down on the way out, which lets a change turn back halfway. Both lead back
 * to rolling, never directly to each other. ShowFrame and the angle update then apply the result.
 */
#include "game/rider/PlayerAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/player/PlayerCharacterController.h"
#include "game/player/RailAgent.h"
#include "modules/utilitycollection/AngleExtensionMethods.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(PlayerAnimationController)

namespace {

namespace Angles = WispModules::UtilityCollection::AngleExtensionMethods;

// A frame of a list, or the fallback when the list has none at that index (lists authored
// shorter than their partner must not read past their end).
engine::Sprite* FrameAt(const std::vector<engine::Sprite*>& frames, int index, engine::Sprite* fallback) {
    if (index < 0 || index >= static_cast<int>(frames.size())) return fallback;
    return frames[static_cast<std::size_t>(index)] ? frames[static_cast<std::size_t>(index)] : fallback;
}

// An empty list gives 0, the same as a single frame, so a transition without frames counts as
// finished at once.
int LastIndex(const std::vector<engine::Sprite*>& frames) {
    return std::max(static_cast<int>(frames.size()) - 1, 0);
}

}  // namespace

void PlayerAnimationController::Reflect(engine::Reflector& r) {
    r.Field("spriteRenderers", spriteRenderers);
    r.Field("animationWalk", animationWalk);
    r.Field("animationRollOut", animationRollOut);
    r.Field("animationRollIn", animationRollIn);
    r.Field("animationSoarOut", animationSoarOut);
    r.Field("animationSoarIn", animationSoarIn);
    r.Field("frameBall", frameBall);
    r.Field("frameSoar", frameSoar);
    r.Field("minimumRollSpeed", minimumRollSpeed);
    r.Field("walkTransitionFrameInterval", walkTransitionFrameInterval);
    r.Field("walkFrameInterval", walkFrameInterval);
    r.Field("walkNormalSpeed", walkNormalSpeed);
    r.Field("soarTransitionFrameInterval", soarTransitionFrameInterval);
    r.Field("soarDeltaAngle", soarDeltaAngle);
    r.Field("minimumSoarUpwardSpeed", minimumSoarUpwardSpeed);
    r.Field("soarRotationDrag", soarRotationDrag);
    r.Field("rotationLerpSpeed", rotationLerpSpeed);
    r.Field("minimumAirRollAngleSpeed", minimumAirRollAngleSpeed);
    r.Field("airRollAngleAcceleration", airRollAngleAcceleration);
}

void PlayerAnimationController::Awake() {
    player = GetComponentInParent<PlayerCharacterController>();
    if (spriteRenderers.empty())
        if (auto* own = GetComponent<engine::SpriteRenderer>()) spriteRenderers.emplace_back(own);
    // Only the record is set here; the renderers keep their own sprite until the first step calls
    // ShowFrame.
    frame_ = frameBall;
}

bool PlayerAnimationController::RollWanted() const {
    // Off the rail the rider always wants to roll, so walking can only begin on a rail.
    if (player->state() != RailPhysicsState::rail) return true;
    return std::abs(player->agent ? player->agent->velocity : 0.0f) >= minimumRollSpeed;
}

bool PlayerAnimationController::SoarWanted() const {
    if (player->state() == RailPhysicsState::rail) return false;
    const engine::Vector2 v = player->velocity();
    if (!(v.y > minimumSoarUpwardSpeed)) return false;
    // The angle is measured from straight up. With the defaults a velocity of (6, 10) is about 31
    // degrees off and soars, while (8, 10) is about 39 degrees off and does not.
    return std::abs(Angles::ComparisonAngle(Angles::GetAngle(v), 0.0f)) <= soarDeltaAngle;
}

void PlayerAnimationController::LateUpdate() {
    Step(engine::Time::deltaTime());
}

void PlayerAnimationController::Step(float dt) {
    if (!player) return;
    if (!measured_) {
        measured_ = true;
        // Measured once; without a collider the circumference stays 0 and rail speed does not
        // drive the spin. The scale is taken as absolute so that a mirrored rider does not spin
        // backwards.
        if (const engine::CircleCollider2D* circle = player->circleCollider.Get())
            circumference = circle->radius() * 6.2831853f * std::abs(circle->transform().lossyScale().x);
    }
    const bool onRail = player->state() == RailPhysicsState::rail;
    const float railSpeed = onRail && player->agent ? player->agent->velocity : 0.0f;
    const bool rollWanted = RollWanted();
    const bool soarWanted = SoarWanted();
    engine::Sprite* frame = frameBall;
    bool walked = false;
    float posture = 0.0f;

    if (state == PlayerAnimationState::rolling) {
        if (!rollWanted) {
            state = PlayerAnimationState::walking;
            toWalkFrame = 0;
            toWalkFrameTimer = walkTransitionFrameInterval;
            frame = FrameAt(animationRollIn.value(), 0, frameBall);
        } else if (soarWanted) {
            state = PlayerAnimationState::soaring;
            toSoarFrame = 0;
            toSoarFrameTimer = soarTransitionFrameInterval;
        }
        // Rolling without slipping turns clockwise going right; the air keeps the spin, but
        // never lets it fall below a slow forward roll.
        if (onRail && circumference > 0.0f) angleSpeed = railSpeed / circumference * -360.0f;
        // On a rail the spin is recomputed from the speed each step, so this does not add up
        // there. In the air it does: with the defaults a backward spin of +270 reaches -90 after
        // about one second.
        if (angleSpeed > -minimumAirRollAngleSpeed) angleSpeed -= airRollAngleAcceleration * dt;
    }

    if (state == PlayerAnimationState::walking) {
        walked = true;
        const std::vector<engine::Sprite*> rollIn = animationRollIn.value();
        const std::vector<engine::Sprite*> rollOut = animationRollOut.value();
        const std::vector<engine::Sprite*> walk = animationWalk.value();
        // The counter climbs to the last roll-in frame to become a walker and falls to 0 to become
        // a ball again.
        const int target = rollWanted ? 0 : LastIndex(rollIn);
        if (toWalkFrame == target) {
            // A walker going backwards still steps forward through its cycle.
            if (walkNormalSpeed > 0.0f) walkFrameTimer -= std::abs(railSpeed) / walkNormalSpeed * dt;
            // At half of walkNormalSpeed the timer runs at half rate, so a 0.1 second frame lasts
            // 0.2 seconds; at a standstill it does not run down.
            if (walkFrameTimer <= 0.0f) {
                walkFrameTimer = walkFrameInterval;
                ++walkFrame;
                // This also covers an empty walk list: the index stays 0 and FrameAt falls back to
                // the ball.
                if (walkFrame >= static_cast<int>(walk.size())) walkFrame = 0;
            }
            frame = FrameAt(walk, walkFrame, frameBall);
            // Reached when rolling is wanted again before the counter has left 0, or when the
            // roll-in list has at most one frame. The counter already equals its target, so
            // without this the state would stay walking.
            if (rollWanted) state = PlayerAnimationState::rolling;
        } else {
            toWalkFrameTimer -= dt;
            if (toWalkFrameTimer <= 0.0f) {
                toWalkFrame += rollWanted ? -1 : 1;
                toWalkFrameTimer = walkTransitionFrameInterval;
            }
            if (!rollWanted) {
                frame = FrameAt(rollIn, toWalkFrame, frameBall);
            } else {
                // The index is mirrored: in a five-frame list, counter 4 shows frame 0 and counter
                // 0 shows frame 4. A shorter list gives a negative index at first, which shows the
                // ball.
                frame = FrameAt(rollOut, static_cast<int>(rollOut.size()) - 1 - toWalkFrame, frameBall);
                if (toWalkFrame <= 0) state = PlayerAnimationState::rolling;
            }
        }
        const engine::Transform* parent = transform().parent();
        posture = parent ? parent->eulerAngles().z : 0.0f;
        if (railSpeed < 0.0f) posture -= 180.0f;
    }

    if (state == PlayerAnimationState::soaring) {
        const std::vector<engine::Sprite*> soarIn = animationSoarIn.value();
        const std::vector<engine::Sprite*> soarOut = animationSoarOut.value();
        // Landing during a soar also folds back through these frames first; rolling or walking on
        // the rail follows once the state is rolling again.
        const int target = soarWanted ? LastIndex(soarIn) : 0;
        if (toSoarFrame == target) {
            frame = frameSoar;
            if (!soarWanted) state = PlayerAnimationState::rolling;
        } else {
            toSoarFrameTimer -= dt;
            if (toSoarFrameTimer <= 0.0f) {
                toSoarFrame += soarWanted ? 1 : -1;
                toSoarFrameTimer = soarTransitionFrameInterval;
            }
            if (soarWanted) {
                frame = FrameAt(soarIn, toSoarFrame, frameSoar);
            } else {
                frame = FrameAt(soarOut, static_cast<int>(soarOut.size()) - 1 - toSoarFrame, frameBall);
                if (toSoarFrame <= 0) state = PlayerAnimationState::rolling;
            }
        }
        // Raising the share to dt makes the decay independent of the frame rate: 0.05 leaves 5%
        // after one second and about 22% after half a second. A negative base would give NaN for a
        // fractional dt.
        angleSpeed *= std::pow(std::max(soarRotationDrag, 0.0f), dt);
    }

    ShowFrame(frame);

    if (walked) {
        const float t = std::clamp(rotationLerpSpeed * dt, 0.0f, 1.0f);
        // ComparisonAngle gives the turn of posture nearest to angle, so the walker takes the
        // short way: from 350 towards 10 it aims at 370. The clamped share keeps a long step from
        // overshooting.
        angle += (Angles::ComparisonAngle(posture, angle) - angle) * t;
    } else {
        angle += angleSpeed * dt;
    }
    angle = std::fmod(angle, 360.0f);
    // fmod keeps the sign, so -30 stays -30 and becomes 330 here.
    if (angle < 0.0f) angle += 360.0f;
    transform().SetRotation(engine::QuaternionAngleZ(angle));
}

void PlayerAnimationController::ShowFrame(engine::Sprite* frame) {
    frame_ = frame;
    for (const auto& renderer : spriteRenderers)
        if (engine::SpriteRenderer* r = renderer.Get()) r->sprite = frame;
}
