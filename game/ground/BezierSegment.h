#pragma once
// One cubic Bezier segment of a curve, relative to where the previous segment ended.

#include "engine/math/Types.h"

class BezierSegment {
public:
    BezierSegment() = default;
    BezierSegment(engine::Vector2 handlerOffset, engine::Vector2 target, engine::Vector2 targetHandlerOffset,
                  int resolution)
        : handlerOffset(handlerOffset),
          target(target),
          targetHandlerOffset(targetHandlerOffset),
          resolution(resolution) {}

    /// The start handle, as an offset from the segment's start point.
    engine::Vector2 handlerOffset{0.0f};
    /// The end point, in the curve's coordinates.
    engine::Vector2 target{0.0f};
    /// The end handle, as an offset from `target`.
    engine::Vector2 targetHandlerOffset{0.0f};
    /// Points sampled for this segment (its start point is not repeated).
    int resolution = 0;
    /// The last sample number produced by the last sampling; left alone when resolution < 1.
    int lastIndex = 0;
};
