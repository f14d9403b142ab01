#pragma once
// One hill (or, with a negative height, one valley) of a ground piece: a rising and a falling
// cubic flank meeting at the hilltop, every joint's tangent horizontal.

#include "engine/math/Types.h"

#include <vector>

struct HillParameters {
    float width = 0.0f;
    float height = 0.0f;
    float leftLowSharpness = 0.0f;
    float leftHighSharpness = 0.0f;
    float rightHighSharpness = 0.0f;
    float rightLowSharpness = 0.0f;
    float leftRightRatio = 0.5f;
    float deltaHeight = 0.0f;
};

struct HillShape {
    float widthLeft = 0.0f;
    float widthRight = 0.0f;
    /// Local to the piece: first point (0, 0), last (width, deltaHeight) when the falling
    /// flank produced points.
    std::vector<engine::Vector2> curve;
    /// Index of the hilltop in `curve` (0 when the rising flank produced no points).
    int hilltopIndex = 0;
};

/// Builds `shape` (reusing its storage). `resolutionPerWidth` is points per world unit of each
/// flank's chord; a flank whose chord gives less than one point adds none.
void BuildHill(const HillParameters& p, int resolutionPerWidth, HillShape& shape);
