#include "game/ground/meshes/Triangulator.h"

#include <algorithm>
#include <limits>

using engine::Vector2;

Triangulator::Triangulator(std::vector<Vector2> points) : m_points(std::move(points)) {}

Triangulator::Triangulator(const std::vector<engine::Vector3>& points) {
    m_points.reserve(points.size());
    for (auto& p : points) m_points.emplace_back(p.x, p.y);
}

float Triangulator::Area() const {
    const int n = static_cast<int>(m_points.size());
    float area = 0.0f;
    for (int p = n - 1, q = 0; q < n; p = q++)
        area += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    return area * 0.5f;
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;

    // Work counter-clockwise whatever the outline's direction.
    std::vector<int> V(n);
    if (Area() > 0.0f) {
        for (int i = 0; i < n; ++i) V[i] = i;
    } else {
        for (int i = 0; i < n; ++i) V[i] = (n - 1) - i;
    }

    // The working points in V's order, kept beside V so the ear test walks memory in order.
    std::vector<Vector2> P(n);
    for (int i = 0; i < n; ++i) P[i] = m_points[V[i]];

    int nv = n;
    // Without an ear in 2 * nv tries the polygon is not simple: give up with what we have.
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (count-- <= 0) return indices;
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, P)) {
            // Clockwise output from a counter-clockwise walk.
            indices.push_back(V[u]);
            indices.push_back(V[w]);
            indices.push_back(V[v]);
            V.erase(V.begin() + v);
            P.erase(P.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    return indices;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<Vector2>& P) {
    const Vector2 A = P[u];
    const Vector2 B = P[v];
    const Vector2 C = P[w];
    // The corner must turn strictly counter-clockwise.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min())
        return false;
    // Points outside the triangle's bounding box cannot be inside it; the exact test runs
    // only for the few within (ground outlines are long and thin, so that is most of them).
    const float minX = std::min({A.x, B.x, C.x}), maxX = std::max({A.x, B.x, C.x});
    const float minY = std::min({A.y, B.y, C.y}), maxY = std::max({A.y, B.y, C.y});
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        const Vector2 Q = P[p];
        if (Q.x < minX || Q.x > maxX || Q.y < minY || Q.y > maxY) continue;
        if (InsideTriangle(A, B, C, Q)) return false;
    }
    return true;
}

bool Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P) {
    const float ax = C.x - B.x, ay = C.y - B.y;
    const float bx = A.x - C.x, by = A.y - C.y;
    const float cx = B.x - A.x, cy = B.y - A.y;
    const float apx = P.x - A.x, apy = P.y - A.y;
    const float bpx = P.x - B.x, bpy = P.y - B.y;
    const float cpx = P.x - C.x, cpy = P.y - C.y;
    const float aCrossBp = ax * bpy - ay * bpx;
    const float cCrossAp = cx * apy - cy * apx;
    const float bCrossCp = bx * cpy - by * cpx;
    return aCrossBp >= 0.0f && bCrossCp >= 0.0f && cCrossAp >= 0.0f;
}
