#pragma once
// Vector and rotation helpers on the GLM types. Angles are degrees.

#include "engine/math/Types.h"

namespace engine {

/// v / |v| when |v| > 0.00001, else zero: the direction of a vector wherever gameplay needs one.
Vector2 Normalized(const Vector2& v);
Vector3 Normalized(const Vector3& v);

/// Moves toward `target` by at most `maxDistanceDelta`, never past it.
Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

/// `v` shortened to `maxLength` if it is longer.
Vector2 ClampMagnitude(const Vector2& v, float maxLength);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);

/// Componentwise interpolation with t clamped to [0, 1].
Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
Vector4 Lerp(const Vector4& a, const Vector4& b, float t);

/// The unsigned angle between two vectors, [0, 180]; 0 when either is (nearly) zero.
float Angle(const Vector2& from, const Vector2& to);
float Angle(const Vector3& from, const Vector3& to);
/// The angle from `from` to `to`, positive counter-clockwise, [-180, 180].
float SignedAngle(const Vector2& from, const Vector2& to);
/// The angle from `from` to `to`, signed by the side of `axis` their cross product is on.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

/// `v` turned 90 degrees counter-clockwise.
inline Vector2 Perpendicular(const Vector2& v) {
    return {-v.y, v.x};
}

/// The angle between two rotations, [0, 180].
float Angle(const Quaternion& a, const Quaternion& b);
/// Spherical interpolation along the shorter arc, t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Turns `from` toward `to` by at most `maxDegreesDelta`, never past it.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

}  // namespace engine
