/*
 * Counts a timer down and, when it runs out, draws a new target and interval, then steps the value
 * toward the current target. The timer starts at 0, so the first Update draws at once.
 */
#include "modules/dynamicvariables/MorphingValue.h"

#include "engine/time/Time.h"

namespace WispModules::DynamicVariables {

void MorphingValue::ResetTarget() {
    // A ranged randomTarget draws anew on each read, so the result is kept for the whole interval.
    valueTarget = randomTarget.value();
    timer = randomTime.value();
    // Not std::clamp: an authored range may be upside down, and then the minimum wins.
    const float lowest = randomTarget.minimum.value();
    const float highest = randomTarget.maximum.value();
    if (value < lowest) {
        value = lowest;
    } else if (value > highest) {
        value = highest;
    }
}

void MorphingValue::Update(float time) {
    if (time < 0.0f) time = engine::Time::deltaTime();
    timer -= time;
    if (timer <= 0.0f) ResetTarget();
    value = speed.Move(value, valueTarget, time);
}

// The timer is left out, so the copy keeps its own countdown.
void MorphingValue::Copy(const MorphingValue& other) {
    randomTarget.Copy(other.randomTarget);
    randomTime.Copy(other.randomTime);
    value = other.value;
    valueTarget = other.valueTarget;
    speed.Copy(other.speed);
}

void MorphingValue::Reflect(engine::Reflector& r) {
    r.Field("randomTarget", randomTarget);
    r.Field("randomTime", randomTime);
    r.Field("value", value);
    r.Field("speed", speed);
}

}  // namespace WispModules::DynamicVariables
