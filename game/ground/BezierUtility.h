#pragma once

#include "engine/math/Types.h"
#include "game/ground/BezierSegment.h"

#include <vector>

namespace BezierUtility {

/// `start`, then `resolution` points of each segment in turn; writes each segment's lastIndex.
/// A curve of resolutions r1, r2, ... has 1 + r1 + r2 + ... points.
std::vector<engine::Vector2> GenerateBezierCurve(engine::Vector2 start, std::vector<BezierSegment>& segments);
/// The same into `out` (cleared first), reusing its storage.
void GenerateBezierCurve(engine::Vector2 start, std::vector<BezierSegment>& segments,
                         std::vector<engine::Vector2>& out);

/// The cubic Bezier from a (t = 0) to b (t = 1) with control points aH next to a and bH next to b.
inline engine::Vector2 CalculateBezierPoint(float t, engine::Vector2 a, engine::Vector2 b, engine::Vector2 aH,
                                            engine::Vector2 bH) {
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * u * u * t * aH + 3.0f * u * t * t * bH + t * t * t * b;
}

}  // namespace BezierUtility
