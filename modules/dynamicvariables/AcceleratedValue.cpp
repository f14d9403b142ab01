/*
 * A value chases its target by integrating a speed: each Update pulls the speed toward the target,
 * damps it twice, moves the value by it and finally applies the limits. Settings and target are
 * read again through their references on each step that does any work, so changes to shared
 * variables take effect while it moves. Speed carries over between calls, which is why resetting
 * and snapping clear it.
 */
#include "modules/dynamicvariables/AcceleratedValue.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

#include <cmath>

namespace WispModules::DynamicVariables {
namespace {
float MoveTowards(float current, float goal, float maxDelta) {
    if (std::abs(goal - current) <= maxDelta) return goal;
    return current + (goal > current ? maxDelta : -maxDelta);
}
}  // namespace

void AcceleratedSettings::Reflect(engine::Reflector& r) {
    r.Field("acceleration", acceleration);
    r.Field("drag", drag);
    r.Field("linearDrag", linearDrag);
    r.Field("linearSpeed", linearSpeed);
}

AcceleratedValue::AcceleratedValue(float v, const AcceleratedSettings& useSettings) {
    Setup(v);
    settings.SetConstant(useSettings);
}

AcceleratedValue::AcceleratedValue(float v, const AcceleratedSettingsReference& useSettings) {
    Setup(v);
    settings.Copy(useSettings);
}

void AcceleratedValue::Setup(float v) {
    value = v;
    target.SetConstant(v);
    minimumLimit = OptionalFloat();
    maximumLimit = OptionalFloat();
}

float AcceleratedValue::Clamp(float v) const {
    // The maximum is tested last and so wins if the limits cross: with minimum 5 and maximum 3, an
    // input of 4 becomes 5, then 3.
    if (minimumLimit.inUse && v < minimumLimit.value()) v = minimumLimit.value();
    if (maximumLimit.inUse && v > maximumLimit.value()) v = maximumLimit.value();
    return v;
}

void AcceleratedValue::SetValue(float v) {
    value = Clamp(v);
}

void AcceleratedValue::ResetValue(float v) {
    SetValue(v);
    // A target bound to a variable keeps its binding, so later updates can pull the value away
    // from v again.
    if (!target.useVariable) target.SetConstant(v);
    speed = 0.0f;
}

void AcceleratedValue::SetTarget(float t) {
    target.SetConstant(Clamp(t));
}

void AcceleratedValue::SnapToTarget() {
    value = target.value();
    speed = 0.0f;
}

void AcceleratedValue::Update(float time) {
    if (time < 0.0f) time = engine::Time::deltaTime();
    if (atTarget()) return;
    const AcceleratedSettings s = settings.value();
    const float goal = target.value();
    // Speed changes before the value uses it. From rest at 0 with goal 10, acceleration 2, a 0.5
    // step and no drag, speed becomes 10 and the value 5.
    speed += time * (goal - value) * s.acceleration.value();
    // The exponent scales with time, so two half steps damp as much as one whole step.
    speed *= std::pow(0.1f, time * s.drag.value());
    const float linearDrag = s.linearDrag.value();
    if (linearDrag > 0.0f) speed = MoveTowards(speed, 0.0f, time * linearDrag);
    value += time * speed;
    value = MoveTowards(value, goal, time * s.linearSpeed.value());
    if (minimumLimit.inUse && value < minimumLimit.value()) {
        value = minimumLimit.value();
        speed = 0.0f;
    } else if (maximumLimit.inUse && value > maximumLimit.value()) {
        value = maximumLimit.value();
        speed = 0.0f;
    }
}

void AcceleratedValue::Copy(const AcceleratedValue& other) {
    settings.Copy(other.settings);
    value = other.value;
    speed = other.speed;
    target.Copy(other.target);
    minimumLimit.Copy(other.minimumLimit);
    maximumLimit.Copy(other.maximumLimit);
}

void AcceleratedValue::Reflect(engine::Reflector& r) {
    r.Field("settings", settings);
    r.Field("minimumLimit", minimumLimit);
    r.Field("maximumLimit", maximumLimit);
    r.Field("target", target);
    r.Field("value", value);
}

}  // namespace WispModules::DynamicVariables

MOODSLOPE_ASSET_NAMED(WispModules::DynamicVariables::AcceleratedSettingsVariable,
                      "AcceleratedSettingsVariable")
