#pragma once
// Contribution handles, owned by the party that asked for them.

#include "engine/math/Types.h"

namespace WispModules::MultiTransform {

struct MultiPositionValue {
    /// Offset added to the position.
    engine::Vector3 value{0.0f};
};
struct MultiRotationValue {
    engine::Quaternion value = engine::QuaternionIdentity();
};
struct MultiScaleValue {
    /// Per-axis factor.
    engine::Vector3 value{1.0f};
};

}  // namespace WispModules::MultiTransform
