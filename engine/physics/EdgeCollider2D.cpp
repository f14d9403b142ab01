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

// The authored neighbour point, or the end edge continued straight. A ghost on top of its end
// vertex would give the end edge no direction.
b2Vec2 Ghost(bool use, b2Vec2 authored, b2Vec2 end, b2Vec2 inner) {
    if (use && b2DistanceSquared(authored, end) > kMinVertexDistanceSquared) return authored;
    return end + (end - inner);
}

// Keeps the vertices that the polyline needs to stay within `tolerance` of every dropped one
// (Douglas-Peucker), ends included. Every kept edge costs Box2D a broad-phase proxy.
void Simplify(std::vector<b2Vec2>& vertices, float tolerance) {
    const std::size_t n = vertices.size();
    if (tolerance <= 0.0f || n < 3) return;
    // Scratch storage kept between calls: pieces are rebuilt every second or so.
    static thread_local std::vector<unsigned char> keep;
    static thread_local std::vector<std::pair<std::size_t, std::size_t>> spans;
    keep.assign(n, 0);
    keep.front() = keep.back() = 1;
    spans.assign(1, {0, n - 1});
    const float limit = tolerance * tolerance;
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        const b2Vec2 d = vertices[b] - vertices[a];
        const float lengthSquared = b2Dot(d, d);
        const float inverse = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;
        float worst = 0.0f;
        std::size_t worstIndex = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const b2Vec2 v = vertices[i] - vertices[a];
            const float t = b2Clamp(b2Dot(v, d) * inverse, 0.0f, 1.0f);
            const b2Vec2 off = v - t * d;
            const float distanceSquared = b2Dot(off, off);
            if (distanceSquared > worst) {
                worst = distanceSquared;
                worstIndex = i;
            }
        }
        if (worst > limit) {
            keep[worstIndex] = 1;
            spans.push_back({a, worstIndex});
            spans.push_back({worstIndex, b});
        }
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i]) vertices[out++] = vertices[i];
    vertices.resize(out);
}

}  // namespace

void EdgeCollider2D::Reflect(Reflector& r) {
    r.Field("points", points_);
    r.Field("useAdjacentStartPoint", useAdjacentStartPoint_);
    r.Field("adjacentStartPoint", adjacentStartPoint_);
    r.Field("useAdjacentEndPoint", useAdjacentEndPoint_);
    r.Field("adjacentEndPoint", adjacentEndPoint_);
    r.Field("collisionTolerance", collisionTolerance_);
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
    UpdateGhosts();
}

void EdgeCollider2D::SetAdjacentEndPoint(Vector2 point) {
    adjacentEndPoint_ = point;
    useAdjacentEndPoint_ = true;
    UpdateGhosts();
}

void EdgeCollider2D::ClearAdjacentPoints() {
    useAdjacentStartPoint_ = useAdjacentEndPoint_ = false;
    UpdateGhosts();
}

void EdgeCollider2D::SetCollisionTolerance(float tolerance) {
    collisionTolerance_ = tolerance;
    if (isBuilt()) Rebuild();
}

int EdgeCollider2D::collisionEdgeCount() const {
    if (fixtures().empty()) return 0;
    return static_cast<const b2ChainShape*>(fixtures().front()->GetShape())->m_count - 1;
}

void EdgeCollider2D::UpdateGhosts() {
    // The ghost vertices only steer collisions at the chain's ends; Box2D reads them from the
    // shape on every contact, so they change in place without rebuilding the chain's proxies.
    if (!isBuilt() || fixtures().empty()) return;
    auto* chain = static_cast<b2ChainShape*>(fixtures().front()->GetShape());
    const int n = chain->m_count;
    if (n < 2) return;
    const ColliderFrame frame = CurrentFrame();
    auto toPhysics = [&](Vector2 local) {
        return ToB2(frame.ToBody(local + offset()) * kPhysicsUnitsPerGameUnit);
    };
    chain->m_prevVertex =
        Ghost(useAdjacentEndPoint_, toPhysics(adjacentEndPoint_), chain->m_vertices[0], chain->m_vertices[1]);
    chain->m_nextVertex = Ghost(useAdjacentStartPoint_, toPhysics(adjacentStartPoint_),
                                chain->m_vertices[n - 1], chain->m_vertices[n - 2]);
}

void EdgeCollider2D::CreateShapes(b2Body& body, const ColliderFrame& frame) {
    auto toPhysics = [&](Vector2 local) { return frame.ToBody(local + offset()) * kPhysicsUnitsPerGameUnit; };
    static thread_local std::vector<b2Vec2> vertices;
    vertices.clear();
    vertices.reserve(points_.size());
    // Box2D's chain is solid on the right of its direction: walk our points backwards so the
    // solid side is on the left of the authored direction (below ground drawn left to right).
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        const b2Vec2 v = ToB2(toPhysics(*it));
        if (!vertices.empty() && b2DistanceSquared(vertices.back(), v) <= kMinVertexDistanceSquared) continue;
        vertices.push_back(v);
    }
    if (vertices.size() < 2) return;
    Simplify(vertices, collisionTolerance_ * frame.scale * kPhysicsUnitsPerGameUnit);

    const std::size_t n = vertices.size();
    const b2Vec2 before =
        Ghost(useAdjacentEndPoint_, ToB2(toPhysics(adjacentEndPoint_)), vertices[0], vertices[1]);
    const b2Vec2 after =
        Ghost(useAdjacentStartPoint_, ToB2(toPhysics(adjacentStartPoint_)), vertices[n - 1], vertices[n - 2]);
    b2ChainShape chain;
    chain.CreateChain(vertices.data(), static_cast<int32>(n), before, after);
    AddShape(body, chain);
}

}  // namespace engine
