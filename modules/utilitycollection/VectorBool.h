#pragma once
// Per-axis flags that keep some components of a vector and neutralise the others.

#include "engine/math/Types.h"
#include "engine/reflect/Reflector.h"
#include "modules/utilitycollection/Enums.h"

namespace WispModules::UtilityCollection {

namespace detail {
inline float Neutral(VectorBoolType type) {
    return type == VectorBoolType::multiply ? 1.0f : 0.0f;
}
}  // namespace detail

struct Vector2Bool {
    bool x = false;
    bool y = false;

    static Vector2Bool allTrue() { return {true, true}; }
    /// Flagged components kept, the others the neutral value of `type` (0 add, 1 multiply).
    engine::Vector2 Apply(const engine::Vector2& v, VectorBoolType type) const {
        const float n = detail::Neutral(type);
        return {x ? v.x : n, y ? v.y : n};
    }
    void Reflect(engine::Reflector& r) {
        r.Field("x", x);
        r.Field("y", y);
    }
};

struct Vector3Bool {
    bool x = false;
    bool y = false;
    bool z = false;

    static Vector3Bool allTrue() { return {true, true, true}; }
    engine::Vector3 Apply(const engine::Vector3& v, VectorBoolType type) const {
        const float n = detail::Neutral(type);
        return {x ? v.x : n, y ? v.y : n, z ? v.z : n};
    }
    void Reflect(engine::Reflector& r) {
        r.Field("x", x);
        r.Field("y", y);
        r.Field("z", z);
    }
};

}  // namespace WispModules::UtilityCollection
