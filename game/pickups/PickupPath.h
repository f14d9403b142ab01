#pragma once
// Geometry for laying a row of pickups along a polyline.

#include "engine/math/Types.h"

#include <functional>
#include <vector>

namespace PickupPath {

/// Point i of `points` pushed off the polyline by `height`: straight up at either end, along
/// the averaged left-hand normal inside (shorter at a bend). (0, 0) for an index out of range.
engine::Vector2 Extrude(int i, const std::vector<engine::Vector2>& points, float height);

/// Calls `callback(k, point)` for `count` points `interval` apart, centred on `path`. When the
/// row is longer than the path, as many points as fit are placed (length / interval, truncated,
/// plus one). Returns how many were placed.
int ExecuteOnPath(int count, float interval, const std::vector<engine::Vector2>& path,
                  const std::function<void(int, engine::Vector2)>& callback);

}  // namespace PickupPath
