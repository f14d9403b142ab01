#pragma once
// Scalar helpers in the forms designers and gameplay code expect: angles in degrees, clamped
// interpolation by default, Sign(0) == 1.

#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// The smallest normal positive float, the floor of Approximately's tolerance.
inline constexpr float kEpsilon = std::numeric_limits<float>::min();

inline float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

/// 1 for zero and positive values, -1 for negative ones.
inline float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

/// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
/// Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

/// Moves toward `target` by at most `maxDelta` (a negative delta moves away).
float MoveTowards(float current, float target, float maxDelta);
/// `t` wrapped into [0, length).
float Repeat(float t, float length);
/// `t` bouncing between 0 and `length`.
float PingPong(float t, float length);
/// The shortest signed difference from `current` to `target`, degrees, in (-180, 180].
float DeltaAngle(float current, float target);
/// MoveTowards for angles in degrees, going the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Lerp for angles in degrees, going the short way round.
float LerpAngle(float a, float b, float t);
/// Hermite ease between `from` and `to` with t clamped to [0, 1].
float SmoothStep(float from, float to, float t);
/// A critically damped spring toward `target` that reaches it in about `smoothTime` seconds
/// and never overshoots it. `velocity` is the caller's state between calls. A step of 0 or
/// less leaves everything as it is.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
/// Equal within a relative tolerance of 1e-6 (never tighter than kEpsilon * 8).
bool Approximately(float a, float b);

inline int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
inline int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}
/// Halves round to the even neighbour.
inline int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace engine::Mathf
