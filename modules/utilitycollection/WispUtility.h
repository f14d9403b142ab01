#pragma once
// The two delta times and a few small numeric helpers.

#include "engine/math/Types.h"
#include "modules/utilitycollection/Enums.h"

namespace WispModules::UtilityCollection::WispUtility {

/// The unscaled frame time capped by the maximum particle step: interface animation and
/// presentation that must keep real speed while the game is slowed or paused.
float interfaceDeltaTime();
/// interfaceDeltaTime for TimeType::interfaceDeltaTime, else the scaled frame time.
float GetDeltaTime(TimeType timeType);

inline constexpr const char* dateTimeFormat = "yyyy-MM-ddTHH:mm:sszzz";

/// (value, 0, 0), (0, value, 0) or (0, 0, value); zero for Axis3D::none.
engine::Vector3 AxisVector(Axis3D axis, float value);
/// True half of the time (the global generator).
bool CoinFlip();
/// 1, -1 or 0 (unlike Mathf::Sign, 0 has sign 0).
float Sign(float v);
/// a + (b - a) × t, t not clamped.
inline float UnboundLerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace WispModules::UtilityCollection::WispUtility
