/*
 * Vector and quaternion helpers for moving, limiting, blending and measuring angles. Templates
 * hold the shared logic for 2D and 3D vectors, and the public overloads forward to them. For
 * rotations, RotateTowards measures the gap with Angle and turns it into a fraction for
 * SlerpUnclamped, which Slerp also uses after clamping.
 */
#include "engine/math/VectorMath.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kNormalizeEpsilon = 0.00001f;

template <class V>
V NormalizedImpl(const V& v) {
    const float length = glm::length(v);
    // Vectors this short give zero instead of a division by a length at or near zero.
    return length > kNormalizeEpsilon ? v / length : V(0.0f);
}

template <class V>
V MoveTowardsImpl(const V& current, const V& target, float maxDistanceDelta) {
    const V delta = target - current;
    const float distance = glm::length(delta);
    // The zero test stands apart because a negative delta, which moves away from the target, skips
    // the second test and would divide by zero. From (0, 0) toward (3, 4) by 2, the distance is 5
    // and the result is (1.2, 1.6).
    if (distance == 0.0f || (maxDistanceDelta >= 0.0f && distance <= maxDistanceDelta)) return target;
    return current + delta / distance * maxDistanceDelta;
}

template <class V>
V ClampMagnitudeImpl(const V& v, float maxLength) {
    const float squared = glm::dot(v, v);
    // Comparing squares spares the square root for vectors already within the limit.
    if (squared > maxLength * maxLength) return v / std::sqrt(squared) * maxLength;
    return v;
}

template <class V>
float AngleImpl(const V& from, const V& to) {
    const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // A zero vector has no direction, so its angle to anything is reported as 0.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

}  // namespace

Vector2 Normalized(const Vector2& v) {
    return NormalizedImpl(v);
}
Vector3 Normalized(const Vector3& v) {
    return NormalizedImpl(v);
}

Vector2 MoveTowards(const Vector2& c, const Vector2& t, float d) {
    return MoveTowardsImpl(c, t, d);
}
Vector3 MoveTowards(const Vector3& c, const Vector3& t, float d) {
    return MoveTowardsImpl(c, t, d);
}

Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    return ClampMagnitudeImpl(v, maxLength);
}

Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

float Angle(const Vector2& from, const Vector2& to) {
    return AngleImpl(from, to);
}
float Angle(const Vector3& from, const Vector3& to) {
    return AngleImpl(from, to);
}

float SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product gives the side: (1, 0) to (0, 1) is +90 and the reverse is -90.
    // Opposite vectors give +180, since Sign(0) is 1.
    return AngleImpl(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Positive when the turn from `from` to `to` is counter-clockwise about `axis` by the
    // right-hand rule; only the direction of `axis` matters.
    return AngleImpl(from, to) * Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The dot is the
    // cosine of half the angle: rotations 90 degrees apart give about 0.707, acos gives 45, and
    // doubling restores 90.
    const float dot = std::min(std::abs(glm::dot(a, b)), 1.0f);
    // Nearly equal rotations give exactly 0, which RotateTowards tests for before dividing.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRad2Deg;
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm::slerp takes the shorter arc (it flips b when the dot product is negative).
    return glm::normalize(glm::slerp(a, b, t));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Rotations 90 degrees apart with a limit of 30 use the fraction 1/3. The cap at 1 prevents
    // turning past `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
