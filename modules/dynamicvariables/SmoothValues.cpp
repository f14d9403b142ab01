/*
 * Supplies the step and the arrival test for each smoothed type; the base Update calls MoveValue
 * only while ValuesEqual is false.
 */
#include "modules/dynamicvariables/SmoothValues.h"

namespace WispModules::DynamicVariables {
namespace {
// A squared length: vectors closer than about 0.00001 count as equal.
constexpr float kVectorEpsilon = 9.99999944e-11f;
template <class V>
bool Near(const V& a, const V& b) {
    const V d = a - b;
    return glm::dot(d, d) < kVectorEpsilon;
}
}  // namespace

void SmoothValue::MoveValue(float time) {
    value = speed->Move(value, target(), time);
}
bool SmoothValue::ValuesEqual() const {
    return value == target();
}

void SmoothVector2::MoveValue(float time) {
    value = speed->Move(value, target(), time);
}
bool SmoothVector2::ValuesEqual() const {
    return Near(value, target());
}

void SmoothVector3::MoveValue(float time) {
    value = speed->Move(value, target(), time);
}
bool SmoothVector3::ValuesEqual() const {
    return Near(value, target());
}

void SmoothQuaternion::MoveValue(float time) {
    value = speed->Move(value, target(), time);
}
bool SmoothQuaternion::ValuesEqual() const {
    // For unit quaternions the dot is the cosine of half the angle between them, so this accepts
    // about 0.16 degrees.
    return glm::dot(value, target()) > 0.999999f;
}

}  // namespace WispModules::DynamicVariables
