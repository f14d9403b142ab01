#pragma once
// Makes its object wobble in size when a body passes through the trigger of its parent (grass
// brushed by the rider): a kick on the way in and out, a steady shiver while inside, sized by
// the fourth root of the body's speed so a fast rider cannot blow it up (sixteen times the
// speed gives twice the strength), and back to its idle wobble afterwards. At rest it is not
// called each step until the next kick; its fields are set before that, not during a rest.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "modules/dynamicvariables/SinusValue.h"

namespace engine {
class Rigidbody2D;
}
class PhysicsTrigger;

class WobbleOnTrigger final : public engine::Component {
public:
    /// The trigger on the parent object or among its children, found when it wakes.
    engine::Ref<PhysicsTrigger> trigger;
    /// Frequencies in radians per second; strengths as fractions of the size per (unit per
    /// second)^(1/4) of the body's speed.
    float frequencyOnEntry = 20.0f;
    float strengthOnEntry = 0.1f;
    float frequencyOnExit = 14.0f;
    float strengthOnExit = 0.06f;
    float frequencyWhilePresent = 16.0f;
    float strengthWhilePresent = 0.04f;
    /// The wobble; its authored frequency and strength are the idle ones, and their smoothing
    /// says how fast a kick settles.
    WispModules::DynamicVariables::SinusValue wobble;
    float idleFrequency = 0.0f;
    float idleStrength = 0.0f;
    /// The local scale it wobbles around (taken when it wakes).
    engine::Vector3 defaultScale{1.0f};

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void FixedUpdate() override;

private:
    void OnEnter(engine::Rigidbody2D* body);
    void OnExit(engine::Rigidbody2D* body);
    void Kick(engine::Rigidbody2D* body, float frequency, float strength);
    /// Whether a step with nothing in the trigger would change nothing.
    bool AtRest() const;
    /// The values at the idle ones, with nothing left to move them (the scale may lag).
    bool Settled() const;
    /// Out of the view, steps wait at most this many before they are taken.
    static constexpr int kStepsWaitedAtMost = 64;
    void Step(float frequency, float strength, float dt);
    /// Takes the steps waited for out of the view.
    void CatchUp();
    engine::Subscription enter_;
    engine::Subscription exit_;
    float applied_ = 0.0f;
    // Out of the view, with the steps not yet taken (each with the idle targets).
    bool hidden_ = false;
    int waitingSteps_ = 0;
    unsigned viewChecks_ = 0;
};
