#pragma once
// A rail: the polyline on a ground piece's surface that the rider's rail agent walks. Its points
// live in the piece's edge collider, in the rail object's local space; rails are translated
// only, so a point's world position is the rail's position plus the point.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "modules/objectpooling/PoolInterfaces.h"

#include <vector>

namespace engine {
class EdgeCollider2D;
}

class RailController final : public engine::Component, public WispModules::ObjectPooling::IPoolAttachment {
public:
    /// Holds the points; its object's layer is the rail layer the rider tests.
    engine::Ref<engine::EdgeCollider2D> edge;
    /// The rail to the left (its last point is this rail's first point in the world) and right.
    engine::Ref<RailController> previous;
    engine::Ref<RailController> next;
    bool setup = false;

    /// Looks up the edge collider on this object (once).
    void Setup();
    /// Replaces the points. The seam to an already linked previous rail is made smooth at once.
    void SetRail(const std::vector<engine::Vector2>& points);
    /// The rail's points (empty without an edge collider).
    const std::vector<engine::Vector2>& points() const;
    /// The world offset of the points.
    engine::Vector2 railPosition() const;

    /// Links `left` and `right` both ways and tells each edge its neighbour's point next to
    /// the seam, so bodies cross it without catching on the corner.
    static void Link(RailController& left, RailController& right);
    /// Drops both links of this rail, and the neighbours' links back to it.
    void Unlink();

    void Awake() override { Setup(); }

    // A rail of a pooled piece: nothing to take over from the source; back in the pool it
    // drops its points, so the piece's next use builds its collider only once.
    void Copy(WispModules::ObjectPooling::IPoolAttachment&) override {}
    void ObjectCreated(WispModules::ObjectPooling::IPoolObject&) override {}
    void ObjectReturned(WispModules::ObjectPooling::IPoolObject&) override;

private:
    void SmoothStartSeam();
    void SmoothEndSeam();
};
