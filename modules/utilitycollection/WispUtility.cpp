/*
 * Supplies frame times, axis vectors, a random yes or no and a three-way sign as free functions.
 * GetDeltaTime chooses between the capped unscaled step and the engine's scaled one; no state is
 * kept here.
 */
#include "modules/utilitycollection/WispUtility.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace WispModules::UtilityCollection::WispUtility {

float interfaceDeltaTime() {
    // The cap stops a long frame from making animations jump: with a maximum of 0.03, a 0.5 second
    // frame advances them by 0.03.
    return std::min(engine::Time::unscaledDeltaTime(), engine::Time::maximumParticleDeltaTime());
}

float GetDeltaTime(TimeType timeType) {
    return timeType == TimeType::interfaceDeltaTime ? interfaceDeltaTime() : engine::Time::deltaTime();
}

engine::Vector3 AxisVector(Axis3D axis, float value) {
    switch (axis) {
        case Axis3D::x:
            return {value, 0.0f, 0.0f};
        case Axis3D::y:
            return {0.0f, value, 0.0f};
        case Axis3D::z:
            return {0.0f, 0.0f, value};
        default:
            return {0.0f, 0.0f, 0.0f};
    }
}

bool CoinFlip() {
    return engine::Random::Range(0, 2) == 0;
}

float Sign(float v) {
    if (v > 0.0f) return 1.0f;
    if (v < 0.0f) return -1.0f;
    // NaN fails both comparisons above and so also yields 0.
    return 0.0f;
}

}  // namespace WispModules::UtilityCollection::WispUtility
