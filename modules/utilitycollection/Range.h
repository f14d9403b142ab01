#pragma once

#include "engine/reflect/Reflector.h"

namespace WispModules::UtilityCollection {

/// A span of numbers from start to end.
struct Range {
    float start = 0.0f;
    float end = 0.0f;

    Range() = default;
    Range(float rangeStart, float rangeEnd) : start(rangeStart), end(rangeEnd) {}
    float length() const { return end - start; }

    void Reflect(engine::Reflector& r) {
        r.Field("start", start);
        r.Field("end", end);
    }
};

}  // namespace WispModules::UtilityCollection
