/*
 * Helpers for laying points along a polyline: one offsets a path point to the side, the other
 * walks the path and reports evenly spaced, centred places through a callback. Both work only on
 * their arguments and keep no state between calls.
 */
#include "game/pickups/PickupPath.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace PickupPath {

namespace {

engine::Vector2 Direction(engine::Vector2 v) {
    const float length = glm::length(v);
    // Coincident points give a zero direction instead of a division by zero.
    return length > 0.00001f ? v / length : engine::Vector2(0.0f);
}

}  // namespace

engine::Vector2 Extrude(int i, const std::vector<engine::Vector2>& points, float height) {
    const int count = static_cast<int>(points.size());
    if (i < 0 || i >= count) return engine::Vector2(0.0f);
    const engine::Vector2 p = points[static_cast<std::size_t>(i)];
    if (i == 0 || i == count - 1) return p + engine::Vector2(0.0f, height);
    const engine::Vector2 a = Direction(points[static_cast<std::size_t>(i + 1)] - p);
    const engine::Vector2 b = Direction(points[static_cast<std::size_t>(i - 1)] - p);
    // Half of `a - b` follows the path, and swapping its parts with a sign change turns it a
    // quarter left. On a straight run to the right this is (0, height); at a right-angle bend the
    // offset shrinks to about 0.71 of `height`.
    return p + height * engine::Vector2(-(a.y - b.y) * 0.5f, (a.x - b.x) * 0.5f);
}

int ExecuteOnPath(int count, float interval, const std::vector<engine::Vector2>& path,
                  const std::function<void(int, engine::Vector2)>& callback) {
    if (count <= 0 || path.empty()) return 0;
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::length(path[i] - path[i - 1]);
    float span = static_cast<float>(count - 1) * interval;
    if (span > length) {
        // An interval of 0 never gets here (span is 0), so the division is safe.
        count = static_cast<int>(length / interval) + 1;
        span = static_cast<float>(count - 1) * interval;
    }
    const float first = (length - span) * 0.5f;
    int placed = 0;
    // Kept across places: targets do not decrease for an interval of 0 or more, so one pass over
    // the path is enough.
    std::size_t segment = 1;
    float walked = 0.0f;  // path distance at the start of `segment`
    for (int k = 0; k < count; ++k) {
        const float target = first + static_cast<float>(k) * interval;
        while (segment < path.size()) {
            const float piece = glm::length(path[segment] - path[segment - 1]);
            if (walked + piece >= target) {
                const float t = piece > 0.0f ? (target - walked) / piece : 0.0f;
                callback(k, path[segment - 1] + (path[segment] - path[segment - 1]) * t);
                ++placed;
                break;
            }
            walked += piece;
            ++segment;
        }
        if (segment >= path.size()) {
            // A one-point path (or rounding at the very end): the end point is the last place.
            if (path.size() == 1 || std::abs(target - walked) < 1e-4f) {
                callback(k, path.back());
                ++placed;
            }
            break;
        }
    }
    return placed;
}

}  // namespace PickupPath
