/*
 * Builds new vectors from existing ones: picking or replacing components, multiplying, and
 * projecting a point onto an axis or line. The inputs are copies or const references, so the
 * caller's vectors stay unchanged. Both nearest-point functions get a unit vector from
 * detail::Direction and scale it by a dot product.
 */
#pragma once

#include "engine/math/Types.h"

#include <initializer_list>

namespace WispModules::UtilityCollection::VectorExtensionMethods {

inline engine::Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}
inline engine::Vector2 XZ(const engine::Vector3& v) {
    return {v.x, v.z};
}
inline engine::Vector2 WithX(engine::Vector2 v, float x) {
    v.x = x;
    return v;
}
inline engine::Vector2 WithY(engine::Vector2 v, float y) {
    v.y = y;
    return v;
}
inline engine::Vector3 WithZ(const engine::Vector2& v, float z) {
    return {v.x, v.y, z};
}
inline engine::Vector3 WithX(engine::Vector3 v, float x) {
    v.x = x;
    return v;
}
inline engine::Vector3 WithY(engine::Vector3 v, float y) {
    v.y = y;
    return v;
}
inline engine::Vector3 WithZ(engine::Vector3 v, float z) {
    v.z = z;
    return v;
}

/// Component-wise product with each vector in turn.
template <class V>
V Multiply(V v, std::initializer_list<V> vectors) {
    // An empty list leaves v as it came in.
    for (const V& other : vectors) v *= other;
    return v;
}

namespace detail {
template <class V>
V Direction(const V& v, bool isNormalized) {
    // With isNormalized set the length is not checked, so the caller must pass a unit vector: axis
    // (2, 0) and point (3, 0) would give (12, 0) instead of (3, 0).
    if (isNormalized) return v;
    const float length = glm::length(v);
    // A vector too short to have a usable direction becomes zero, which avoids dividing by almost
    // nothing. NearestPointOnAxis then returns the origin and NearestPointOnLine returns
    // pointOnLine.
    return length > 1e-5f ? v / length : V(0.0f);
}
}  // namespace detail

/// The point on the axis through the origin nearest to `point`.
template <class V>
V NearestPointOnAxis(const V& axisDirection, const V& point, bool isNormalized = false) {
    const V axis = detail::Direction(axisDirection, isNormalized);
    return axis * glm::dot(point, axis);
}

/// The point on the line through `pointOnLine` nearest to `point`.
template <class V>
V NearestPointOnLine(const V& lineDirection, const V& pointOnLine, const V& point,
                     bool isNormalized = false) {
    const V direction = detail::Direction(lineDirection, isNormalized);
    // The offset from pointOnLine is projected, not the point itself. For direction (0, 1),
    // pointOnLine (1, 1) and point (4, 5) the offset is (3, 4), the dot product 4 and the result
    // (1, 5).
    return pointOnLine + direction * glm::dot(point - pointOnLine, direction);
}

}  // namespace WispModules::UtilityCollection::VectorExtensionMethods
