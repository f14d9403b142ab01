#pragma once

#include "engine/math/Types.h"

#include <glm/geometric.hpp>

namespace RailMath {

/// Lengths at or below this count as no direction, wherever the rider normalises.
inline constexpr float kDirectionEpsilon = 0.00001f;

/// v / |v|, or (0, 0) for |v| <= 0.00001.
inline engine::Vector2 Direction(engine::Vector2 v) {
    const float length = glm::length(v);
    return length > kDirectionEpsilon ? v / length : engine::Vector2(0.0f);
}

}  // namespace RailMath
