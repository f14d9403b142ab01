#include "game/scenery/WobbleOnTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/scenery/PhysicsTrigger.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(WobbleOnTrigger)

namespace {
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
    wobble.strength.value = std::max(wobble.strength.value, strength * SpeedFactor(body));
    wobble.frequency.value = frequency;
}

void WobbleOnTrigger::OnEnter(engine::Rigidbody2D* body) {
    Kick(body, frequencyOnEntry, strengthOnEntry);
}

void WobbleOnTrigger::OnExit(engine::Rigidbody2D* body) {
    Kick(body, frequencyOnExit, strengthOnExit);
}

void WobbleOnTrigger::FixedUpdate() {
    float frequency = idleFrequency;
    float strength = idleStrength;
    if (const PhysicsTrigger* t = trigger.Get())
        for (const auto& body : t->triggeringBodies) {
            if (!body) continue;
            frequency = frequencyWhilePresent;
            strength = std::max(strength, strengthWhilePresent * SpeedFactor(body.Get()));
        }
    wobble.frequency.SetTarget(frequency);
    wobble.strength.SetTarget(strength);
    wobble.Update(engine::Time::fixedDeltaTime());
    // At rest the scale is left alone: a meadow of idle grass moves no transforms.
    if (wobble.value == applied_) return;
    applied_ = wobble.value;
    transform().SetLocalScale(defaultScale * (1.0f + wobble.value));
}
