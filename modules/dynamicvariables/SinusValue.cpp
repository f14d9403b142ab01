#include "modules/dynamicvariables/SinusValue.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"

#include <cmath>

namespace WispModules::DynamicVariables {

void SinusValue::RandomReset() {
    x = engine::Random::Range(0.0f, 6.2831855f);
}

void SinusValue::Update(float time) {
    Advance(time);
    ShowOutput();
}

void SinusValue::Advance(float time) {
    if (time < 0.0f) time = engine::Time::deltaTime();
    const float oldFrequency = frequency.value;
    const float oldStrength = strength.value;
    frequency.Update(time);
    strength.Update(time);
    if (frequency.value != oldFrequency || frequency.value > 0.0f) x += time * frequency.value;
    // A strength held at 0 leaves the last output alone, so a stopped oscillator costs nothing.
    if (strength.value != oldStrength || strength.value != 0.0f) outputDue_ = true;
}

void SinusValue::ShowOutput() {
    // Only the last phase and strength count: a step the output was not worked out for either
    // had a strength of 0 (an output of 0 whatever the phase) or was followed by one that had.
    if (!outputDue_) return;
    outputDue_ = false;
    value = strength.value == 0.0f ? 0.0f : strength.value * std::sin(x);
}

void SinusValue::Copy(const SinusValue& other) {
    frequency.Copy(other.frequency);
    strength.Copy(other.strength);
    x = other.x;
    value = other.value;
    outputDue_ = other.outputDue_;
}

void SinusValue::Reflect(engine::Reflector& r) {
    r.Field("frequency", frequency);
    r.Field("strength", strength);
}

}  // namespace WispModules::DynamicVariables
