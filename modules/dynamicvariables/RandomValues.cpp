#include "modules/dynamicvariables/RandomValues.h"

#include "engine/math/Random.h"

namespace WispModules::DynamicVariables {

float DrawInclusive(float min, float max) {
    return engine::Random::Range(min, max);
}

// The integer draw excludes its upper end, so one past the maximum includes it.
int DrawInclusive(int min, int max) {
    return engine::Random::Range(min, max + 1);
}

}  // namespace WispModules::DynamicVariables
