/*
 * Random phase, copying and reflection for a sine oscillator.
 */
#include "modules/dynamicvariables/SinusValue.h"

#include "engine/math/Random.h"

namespace WispModules::DynamicVariables {

void SinusValue::RandomReset() {
    x = engine::Random::Range(0.0f, 6.2831855f);
}

void SinusValue::Copy(const SinusValue& other) {
    frequency.Copy(other.frequency);
    strength.Copy(other.strength);
    x = other.x;
    value = other.value;
    // Copied along, so an output the other still owes is worked out by the copy's next ShowOutput.
    outputDue_ = other.outputDue_;
}

void SinusValue::Reflect(engine::Reflector& r) {
    r.Field("frequency", frequency);
    r.Field("strength", strength);
}

}  // namespace WispModules::DynamicVariables
