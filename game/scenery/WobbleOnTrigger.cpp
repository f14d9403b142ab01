#include "game/scenery/WobbleOnTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/scenery/PhysicsTrigger.h"
#include "game/world/ViewCulling.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(WobbleOnTrigger)

namespace {
// Lerping to an idle strength of 0 takes a share of what is left each step, so the wobble never
// gets there: it shrinks into the smallest floats and sticks where the share rounds to nothing,
// and brushed grass would be stepped for the rest of its life. Below this fraction of its size
// nobody can see it: it is put at its idle values from there.
constexpr float kUnseenStrength = 1e-4f;

float SpeedFactor(const engine::Rigidbody2D* body) {
    if (!body) return 0.0f;
    const engine::Vector2 v = body->velocity();
    return std::pow(std::sqrt(v.x * v.x + v.y * v.y), 0.25f);
}
}  // namespace

void WobbleOnTrigger::Reflect(engine::Reflector& r) {
    r.Field("trigger", trigger);
    r.Field("frequencyOnEntry", frequencyOnEntry);
    r.Field("strengthOnEntry", strengthOnEntry);
    r.Field("frequencyOnExit", frequencyOnExit);
    r.Field("strengthOnExit", strengthOnExit);
    r.Field("frequencyWhilePresent", frequencyWhilePresent);
    r.Field("strengthWhilePresent", strengthWhilePresent);
    r.Field("wobble", wobble);
}

void WobbleOnTrigger::Awake() {
    if (!trigger) {
        if (engine::Transform* parent = transform().parent()) {
            trigger = parent->gameObject().GetComponent<PhysicsTrigger>();
            if (!trigger) trigger = parent->gameObject().GetComponentInChildren<PhysicsTrigger>(true);
        }
    }
    if (PhysicsTrigger* t = trigger.Get()) {
        enter_ = t->onTriggerEnter.Listen(this, &WobbleOnTrigger::OnEnter);
        exit_ = t->onTriggerExit.Listen(this, &WobbleOnTrigger::OnExit);
    }
    idleFrequency = wobble.frequency.value;
    idleStrength = wobble.strength.value;
    defaultScale = transform().localScale();
}

void WobbleOnTrigger::Kick(engine::Rigidbody2D* body, float frequency, float strength) {
    SetFrameCallinsSuspended(false);
    CatchUp();  // the steps it waited for came before the kick
    wobble.strength.value = std::max(wobble.strength.value, strength * SpeedFactor(body));
    wobble.frequency.value = frequency;
}

void WobbleOnTrigger::OnEnter(engine::Rigidbody2D* body) {
    Kick(body, frequencyOnEntry, strengthOnEntry);
}

void WobbleOnTrigger::OnExit(engine::Rigidbody2D* body) {
    Kick(body, frequencyOnExit, strengthOnExit);
}

bool WobbleOnTrigger::AtRest() const {
    return Settled() && wobble.value == applied_;
}

bool WobbleOnTrigger::Settled() const {
    // With the targets at the idle values and nothing left to move, a step changes nothing: the
    // values stand at their targets, a phase at no frequency stands still, and no strength
    // leaves the output where it is.
    return wobble.frequency.value == idleFrequency && wobble.strength.value == idleStrength &&
           wobble.frequency.target() == idleFrequency && wobble.strength.target() == idleStrength &&
           !(idleFrequency > 0.0f) && idleStrength == 0.0f;
}

void WobbleOnTrigger::Step(float frequency, float strength, float dt) {
    wobble.frequency.SetTarget(frequency);
    wobble.strength.SetTarget(strength);
    wobble.Update(dt);
    if (frequency == idleFrequency && strength == idleStrength && idleStrength == 0.0f &&
        !(idleFrequency > 0.0f) && wobble.strength.value != 0.0f &&
        std::abs(wobble.strength.value) < kUnseenStrength) {
        wobble.strength.value = 0.0f;
        wobble.frequency.value = idleFrequency;
        wobble.value = 0.0f;  // what no strength gives
    }
}

void WobbleOnTrigger::CatchUp() {
    for (; waitingSteps_ > 0; --waitingSteps_)
        Step(idleFrequency, idleStrength, engine::Time::fixedDeltaTime());
}

void WobbleOnTrigger::FixedUpdate() {
    float frequency = idleFrequency;
    float strength = idleStrength;
    bool present = false;
    if (const PhysicsTrigger* t = trigger.Get())
        for (const auto& body : t->triggeringBodies) {
            if (!body) continue;
            present = true;
            frequency = frequencyWhilePresent;
            strength = std::max(strength, strengthWhilePresent * SpeedFactor(body.Get()));
        }
    const float dt = engine::Time::fixedDeltaTime();
    if (!present) {
        // A meadow of idle grass: nothing to work out, and nothing to call until a body comes
        // through the trigger and kicks it.
        if (AtRest()) {
            SetFrameCallinsSuspended(true);
            return;
        }
        // Brushed grass settles for a long while after the rider has gone. Out of sight its
        // steps wait, counted, and are all taken at once should it come back into view, so it
        // shows just as it would have. The view is asked every eighth step, at a different step
        // for each object: its edge moves less than the culling's margin meanwhile.
        if ((++viewChecks_ & 7u) == 0u) hidden_ = !ViewCulling::InView(*this, transform().position());
        if (hidden_) {
            // Now and then the waiting steps are taken (out of sight they show nothing): grass
            // that settles meanwhile rests for good instead of counting steps until it is pooled.
            if (++waitingSteps_ < kStepsWaitedAtMost) return;
            CatchUp();
            if (!Settled()) return;
            applied_ = wobble.value;
            transform().SetLocalScale(defaultScale * (1.0f + wobble.value));
            SetFrameCallinsSuspended(true);
            return;
        }
    }
    CatchUp();
    Step(frequency, strength, dt);
    // At rest the scale is left alone: a meadow of idle grass moves no transforms.
    if (wobble.value == applied_) return;
    applied_ = wobble.value;
    transform().SetLocalScale(defaultScale * (1.0f + wobble.value));
}
