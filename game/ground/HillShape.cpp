/*
 * Turns hill parameters into two Bezier segments meeting at the hilltop, samples them into the
 * shape's points and reads the hilltop's index back from the first segment.
 */
#include "game/ground/HillShape.h"

#include "game/ground/BezierUtility.h"

#include <cmath>

void BuildHill(const HillParameters& p, int resolutionPerWidth, HillShape& shape) {
    using engine::Vector2;
    shape.widthLeft = p.width * p.leftRightRatio;
    shape.widthRight = (1.0f - p.leftRightRatio) * p.width;
    const float wl = shape.widthLeft;
    const float wr = shape.widthRight;
    // Chord length times resolution, rounded down: height 3 over a left width of 4 gives a chord
    // of 5, so 10 points at resolution 2.
    const auto rising = static_cast<int>(std::sqrt(p.height * p.height + wl * wl) * resolutionPerWidth);
    const float drop = p.height - p.deltaHeight;
    const auto falling = static_cast<int>(std::sqrt(drop * drop + wr * wr) * resolutionPerWidth);
    // Handles have no y part, which keeps the joints level. Sharpness 1 reaches half the flank's
    // width.
    std::vector<BezierSegment> segments{
        BezierSegment({wl * p.leftLowSharpness * 0.5f, 0.0f}, {wl, p.height},
                      {-wl * p.leftHighSharpness * 0.5f, 0.0f}, rising),
        BezierSegment({wr * p.rightHighSharpness * 0.5f, 0.0f}, {p.width, p.deltaHeight},
                      {-wr * p.rightLowSharpness * 0.5f, 0.0f}, falling),
    };
    BezierUtility::GenerateBezierCurve(Vector2(0.0f), segments, shape.curve);
    shape.hilltopIndex = segments[0].lastIndex;
}
