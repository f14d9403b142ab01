#pragma once
// Authored colour gradients: colour keys for rgb and alpha keys for opacity, evaluated at
// t in [0, 1].

#include "engine/math/Types.h"

#include <vector>

namespace engine {

struct GradientColorKey {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};  ///< only rgb is used
    float time = 0.0f;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    bool operator==(const GradientAlphaKey&) const = default;
};

/// blend: interpolate between neighbouring keys; fixed: take the next key's value (a step).
enum class GradientMode { blend, fixed };

class Gradient {
public:
    /// Sorted by time (Evaluate copes with unsorted ones). No colour keys: white; no alpha
    /// keys: opaque.
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::blend;

    /// Clamped to the first and last key outside their range.
    Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;
};

}  // namespace engine
