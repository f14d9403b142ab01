#pragma once
// Turns the enabled renderers into one camera's draw list: drops what the camera cannot see
// (culling mask, outside the view), sorts the rest back to front, and lets each add its
// geometry in that order so that neighbours with the same material share a draw call.
//
// Order: sorting layer, then order in layer, then distance (farther first), then the order
// renderers were enabled. A renderer inside a SortingGroup sorts by the group's values
// among the others, then by its own within the group.

#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera;
class Renderer;

struct DrawItem {
    const Renderer* renderer = nullptr;
    int layer = 0;
    int order = 0;
    float distance = 0.0f;
    std::uintptr_t group = 0;
    int innerLayer = 0;
    int innerOrder = 0;
    float innerDistance = 0.0f;
    std::uint32_t sequence = 0;
};

struct FrameStats {
    std::size_t considered = 0;
    std::size_t culled = 0;
    std::size_t drawn = 0;
    std::size_t drawCalls = 0;
    std::size_t vertices = 0;
};

class FrameBuilder {
public:
    /// Fills `out` (cleared first) with what `camera` sees of `renderers`.
    void Build(const Camera& camera, const std::vector<Renderer*>& renderers, DrawList& out);

    /// The visible draws of the last Build, in draw order.
    const std::vector<DrawItem>& items() const { return items_; }
    const FrameStats& stats() const { return stats_; }

    /// Whether a world box lies (at least partly) inside the view of `viewProjection`.
    static bool Visible(const Matrix4& viewProjection, const Vector3& min, const Vector3& max);
    /// True when `a` draws before `b`.
    static bool DrawsBefore(const DrawItem& a, const DrawItem& b);

private:
    std::vector<DrawItem> items_;
    FrameStats stats_;
};

}  // namespace engine
