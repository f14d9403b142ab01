#pragma once
// The rider's picture: a rolling ball that spins with its rail speed, a little walking figure
// when it crawls along a rail too slowly to roll, and a soaring pose while it shoots straight
// up. Changes between them step through short frame sequences (curling in and out, stretching
// up and folding back). Put it on the object of the rider's sprite, under the object that
// turns with the flight direction (its z rotation is the walker's upright posture).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Sprite.h"
#include "modules/dynamicvariables/ValueReference.h"

#include <vector>

namespace engine {
class SpriteRenderer;
}
class PlayerCharacterController;

enum class PlayerAnimationState { rolling = 0, walking = 1, soaring = 2 };

class PlayerAnimationController final : public engine::Component {
public:
    using SpriteList = WispModules::DynamicVariables::ValueReference<std::vector<engine::Sprite*>>;

    /// The rider, found among the parents at creation.
    engine::Ref<PlayerCharacterController> player;
    /// Every one shows the same frame (this object's own renderer when none are authored).
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

    SpriteList animationWalk;
    /// Ball to figure, in order; the roll-out and soar-out lists run the other way (figure to
    /// ball), so a change back plays them from their first frame.
    SpriteList animationRollOut;
    SpriteList animationRollIn;
    SpriteList animationSoarOut;
    SpriteList animationSoarIn;
    engine::Sprite* frameBall = nullptr;
    engine::Sprite* frameSoar = nullptr;

    /// Below this rail speed (units per second) the rider walks.
    float minimumRollSpeed = 6.0f;
    PlayerAnimationState state = PlayerAnimationState::rolling;

    /// Seconds per curl frame.
    float walkTransitionFrameInterval = 0.06f;
    int toWalkFrame = 0;
    float toWalkFrameTimer = 0.0f;
    /// Seconds per walk frame at `walkNormalSpeed`; faster walking steps faster.
    float walkFrameInterval = 0.1f;
    float walkNormalSpeed = 4.0f;
    int walkFrame = 0;
    float walkFrameTimer = 0.0f;
    /// Seconds per stretch frame.
    float soarTransitionFrameInterval = 0.05f;
    int toSoarFrame = 0;
    float toSoarFrameTimer = 0.0f;

    /// Degrees: the widest angle between the flight and straight up that still soars.
    float soarDeltaAngle = 35.0f;
    /// Units per second of climb needed to soar.
    float minimumSoarUpwardSpeed = 8.0f;
    /// Share of the spin kept per second while soaring.
    float soarRotationDrag = 0.05f;
    /// Per second: how quickly the walker turns upright.
    float rotationLerpSpeed = 12.0f;

    /// Degrees, and degrees per second (negative: clockwise).
    float angle = 0.0f;
    float angleSpeed = 0.0f;
    /// Degrees per second: the least clockwise spin in the air, and how fast it is reached.
    float minimumAirRollAngleSpeed = 90.0f;
    float airRollAngleAcceleration = 360.0f;

    /// The rolling circumference in world units, measured from the rider's collider at the
    /// first frame.
    float circumference = 0.0f;

    /// The frame shown now.
    engine::Sprite* currentFrame() const { return frame_; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;
    /// One step of `dt` scaled seconds (LateUpdate calls it with the frame's scaled time).
    void Step(float dt);

private:
    bool RollWanted() const;
    bool SoarWanted() const;
    void ShowFrame(engine::Sprite* frame);
    bool measured_ = false;
    engine::Sprite* frame_ = nullptr;
};

MOODSLOPE_ENUM_NAMES(PlayerAnimationState, "rolling", "walking", "soaring");
