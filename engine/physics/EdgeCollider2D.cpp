#include "engine/physics/EdgeCollider2D.h"

#include "engine/physics/PhysicsUnits.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <box2d/box2d.h>

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(engine::EdgeCollider2D, "EdgeCollider2D")

namespace engine {
namespace {

// Box2D rejects chain vertices closer than its linear slop; such points add nothing anyway.
constexpr float kMinVertexDistanceSquared = b2_linearSlop * b2_linearSlop * 4.0f;

b2Vec2 ToB2(Vector2 v) {
    return b2Vec2(v.x, v.y);
}

}  // namespace

void EdgeCollider2D::Reflect(Reflector& r) {
    r.Field("points", points_);
    r.Field("useAdjacentStartPoint", useAdjacentStartPoint_);
    r.Field("adjacentStartPoint", adjacentStartPoint_);
    r.Field("useAdjacentEndPoint", useAdjacentEndPoint_);
    r.Field("adjacentEndPoint", adjacentEndPoint_);
    Collider2D::Reflect(r);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    if (isBuilt() || isActiveAndEnabled()) Rebuild();
}

void EdgeCollider2D::SetShape(std::vector<Vector2> points, std::optional<Vector2> adjacentStart,
                              std::optional<Vector2> adjacentEnd) {
    points_ = std::move(points);
    useAdjacentStartPoint_ = adjacentStart.has_value();
    adjacentStartPoint_ = adjacentStart.value_or(Vector2(0.0f));
    useAdjacentEndPoint_ = adjacentEnd.has_value();
    adjacentEndPoint_ = adjacentEnd.value_or(Vector2(0.0f));
    if (isBuilt() || isActiveAndEnabled()) Rebuild();
}

void EdgeCollider2D::SetAdjacentStartPoint(Vector2 point) {
    adjacentStartPoint_ = point;
    useAdjacentStartPoint_ = true;
    if (isBuilt()) Rebuild();
}

void EdgeCollider2D::SetAdjacentEndPoint(Vector2 point) {
    adjacentEndPoint_ = point;
    useAdjacentEndPoint_ = true;
    if (isBuilt()) Rebuild();
}

void EdgeCollider2D::ClearAdjacentPoints() {
    useAdjacentStartPoint_ = useAdjacentEndPoint_ = false;
    if (isBuilt()) Rebuild();
}

void EdgeCollider2D::CreateShapes(b2Body& body, const ColliderFrame& frame) {
    auto toPhysics = [&](Vector2 local) { return frame.ToBody(local + offset()) * kPhysicsUnitsPerGameUnit; };
    std::vector<b2Vec2> vertices;
    vertices.reserve(points_.size());
    // Box2D's chain is solid on the right of its direction: walk our points backwards so the
    // solid side is on the left of the authored direction (below ground drawn left to right).
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        const b2Vec2 v = ToB2(toPhysics(*it));
        if (!vertices.empty() && b2DistanceSquared(vertices.back(), v) <= kMinVertexDistanceSquared) continue;
        vertices.push_back(v);
    }
    if (vertices.size() < 2) return;

    // A ghost vertex on top of its end vertex would give the end edge no direction.
    auto ghost = [&](bool use, Vector2 authored, b2Vec2 end, b2Vec2 inner) {
        if (use) {
            const b2Vec2 g = ToB2(toPhysics(authored));
            if (b2DistanceSquared(g, end) > kMinVertexDistanceSquared) return g;
        }
        return end + (end - inner);
    };
    const std::size_t n = vertices.size();
    const b2Vec2 before = ghost(useAdjacentEndPoint_, adjacentEndPoint_, vertices[0], vertices[1]);
    const b2Vec2 after = ghost(useAdjacentStartPoint_, adjacentStartPoint_, vertices[n - 1], vertices[n - 2]);
    b2ChainShape chain;
    chain.CreateChain(vertices.data(), static_cast<int32>(n), before, after);
    AddShape(body, chain);
}

}  // namespace engine
