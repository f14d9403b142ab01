#pragma once
// Angles in degrees, counter-clockwise.

#include "engine/math/Types.h"

namespace WispModules::UtilityCollection::AngleExtensionMethods {

/// The direction of `delta` measured from straight up: up 0, left 90, down 180, right 270.
float GetAngle(const engine::Vector2& delta);
/// Into 0..360 (360 itself stays).
float CorrectAngle(float angle);
/// Moved by whole turns into comparison ± 180.
float ComparisonAngle(float angle, float comparison);
engine::Vector2 RotateVector(const engine::Vector2& v, float degrees);
/// About z; z is kept.
engine::Vector3 RotateVector(const engine::Vector3& v, float degrees);

}  // namespace WispModules::UtilityCollection::AngleExtensionMethods
