/*
 * Samples a chain of cubic segments into one polyline, carrying each segment's end over as the
 * next one's start.
 */
#include "game/ground/BezierUtility.h"

namespace BezierUtility {

void GenerateBezierCurve(engine::Vector2 start, std::vector<BezierSegment>& segments,
                         std::vector<engine::Vector2>& out) {
    out.clear();
    std::size_t total = 1;
    for (const BezierSegment& s : segments) total += static_cast<std::size_t>(std::max(0, s.resolution));
    out.reserve(total);
    out.push_back(start);
    engine::Vector2 p = start;
    for (BezierSegment& s : segments) {
        for (int j = 1; j <= s.resolution; ++j) {
            // Resolution 4 samples t = 0.25, 0.5, 0.75 and 1; t = 0 is left out because the
            // previous point already stands there.
            const float t = static_cast<float>(j) / static_cast<float>(s.resolution);
            out.push_back(
                CalculateBezierPoint(t, p, s.target, p + s.handlerOffset, s.target + s.targetHandlerOffset));
            s.lastIndex = j;
        }
        // Moves on even when the resolution is 0, so the next segment starts from this target.
        p = s.target;
    }
}

std::vector<engine::Vector2> GenerateBezierCurve(engine::Vector2 start,
                                                 std::vector<BezierSegment>& segments) {
    std::vector<engine::Vector2> out;
    GenerateBezierCurve(start, segments, out);
    return out;
}

}  // namespace BezierUtility
