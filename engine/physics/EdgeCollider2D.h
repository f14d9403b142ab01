#pragma once
// An open polyline of edges: the ground's surface. It is solid on the left of its direction, so
// a polyline drawn from left to right holds bodies above it; bodies coming from the other side
// pass through. A body sliding from one edge collider onto the next catches on the corner at the
// seam unless each side knows the other's neighbouring point (the adjacent points), so chains
// of pieces set them from their neighbours.

#include "engine/physics/Collider2D.h"

#include <optional>
#include <vector>

namespace engine {

class EdgeCollider2D final : public Collider2D {
public:
    void Reflect(Reflector& reflector) override;

    /// In the collider's local space, game units.
    const std::vector<Vector2>& points() const { return points_; }
    void SetPoints(std::vector<Vector2> points);
    /// Points and both adjacent points at once, with one rebuild; nullopt for none.
    void SetShape(std::vector<Vector2> points, std::optional<Vector2> adjacentStart,
                  std::optional<Vector2> adjacentEnd);
    int pointCount() const { return static_cast<int>(points_.size()); }

    /// The point before the first: the last-but-one point of the collider on the left, in this
    /// collider's local space.
    void SetAdjacentStartPoint(Vector2 point);
    /// The point after the last: the second point of the collider on the right.
    void SetAdjacentEndPoint(Vector2 point);
    /// Without an adjacent point the first or last edge is continued straight.
    void ClearAdjacentPoints();
    bool useAdjacentStartPoint() const { return useAdjacentStartPoint_; }
    bool useAdjacentEndPoint() const { return useAdjacentEndPoint_; }
    Vector2 adjacentStartPoint() const { return adjacentStartPoint_; }
    Vector2 adjacentEndPoint() const { return adjacentEndPoint_; }

    /// How far (game units) the collision shape may stray from the points to save edges: a
    /// finely sampled curve needs far fewer edges than points. 0 (the default) keeps them all;
    /// `points()` always stays exact.
    float collisionTolerance() const { return collisionTolerance_; }
    void SetCollisionTolerance(float tolerance);
    /// Edges of the collision shape as built (0 when not built).
    int collisionEdgeCount() const;

protected:
    void CreateShapes(b2Body& body, const ColliderFrame& frame) override;

private:
    void UpdateGhosts();

    std::vector<Vector2> points_;
    Vector2 adjacentStartPoint_{0.0f};
    Vector2 adjacentEndPoint_{0.0f};
    bool useAdjacentStartPoint_ = false;
    bool useAdjacentEndPoint_ = false;
    float collisionTolerance_ = 0.0f;
};

}  // namespace engine
