/*
 * Measures, normalises and rotates angles in degrees. GetAngle passes its signed result through
 * CorrectAngle, and the 3D rotation reuses the 2D one.
 */
#include "modules/utilitycollection/AngleExtensionMethods.h"

#include <algorithm>
#include <cmath>

namespace WispModules::UtilityCollection::AngleExtensionMethods {

float GetAngle(const engine::Vector2& delta) {
    const engine::Vector2 up(0.0f, 1.0f);
    const float denominator = std::sqrt(glm::dot(delta, delta) * glm::dot(up, up));
    float angle = 0.0f;
    // A zero-length delta skips the division and yields 0; the clamp keeps rounding errors inside
    // the domain of acos.
    if (denominator >= 1e-15f)
        angle = std::acos(std::clamp(glm::dot(delta, up) / denominator, -1.0f, 1.0f)) * engine::kRad2Deg;
    // acos covers only 0 to 180, so the right half is negated: (1, 0) gives 90, then -90, then
    // 270.
    if (delta.x > 0.0f) angle = -angle;
    return CorrectAngle(angle);
}

float CorrectAngle(float angle) {
    while (angle > 360.0f) angle -= 360.0f;
    while (angle < 0.0f) angle += 360.0f;
    return angle;
}

// For example, 350 compared with 10 becomes -10.
float ComparisonAngle(float angle, float comparison) {
    while (angle > comparison + 180.0f) angle -= 360.0f;
    while (angle < comparison - 180.0f) angle += 360.0f;
    return angle;
}

engine::Vector2 RotateVector(const engine::Vector2& v, float degrees) {
    if (degrees == 0.0f) return v;
    const float r = degrees * engine::kDeg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector3 RotateVector(const engine::Vector3& v, float degrees) {
    const engine::Vector2 xy = RotateVector(engine::Vector2(v.x, v.y), degrees);
    return {xy.x, xy.y, v.z};
}

}  // namespace WispModules::UtilityCollection::AngleExtensionMethods
