#pragma once
// The vector, rotation and colour types every layer speaks, as GLM aliases.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Vector2Int = glm::ivec2;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
/// Linear RGBA, each channel 0..1 (values above 1 are allowed for glow).
using Color = glm::vec4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

/// The identity rotation.
inline Quaternion QuaternionIdentity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

/// A rotation from Euler angles in degrees, applied z, then x, then y (the usual 2D-friendly
/// order: a pure z angle is the in-plane rotation).
Quaternion QuaternionEuler(const Vector3& degrees);
inline Quaternion QuaternionEuler(float x, float y, float z) { return QuaternionEuler(Vector3(x, y, z)); }
/// Euler angles in degrees, each in [0, 360), inverse of QuaternionEuler.
Vector3 EulerAngles(const Quaternion& rotation);
/// The in-plane angle (degrees, counter-clockwise) of a rotation about z.
/// The same as QuaternionEuler(0, 0, degrees) to the bit, without the two identity turns (every
/// swaying tree asks for one a frame).
inline Quaternion QuaternionAngleZ(float degrees) {
    const float half = degrees * kDeg2Rad * 0.5f;
    return Quaternion(std::cos(half), 0.0f, 0.0f, std::sin(half));
}

}  // namespace engine
