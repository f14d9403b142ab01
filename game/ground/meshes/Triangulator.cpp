#include "game/ground/meshes/Triangulator.h"

#include <algorithm>
#include <limits>
#include <numeric>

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

// The remaining points by x, so an ear test looks only at those below its triangle's x span
// (ground outlines are long and low: most points lie outside it). Clipped points stay in the
// order but are marked gone.
struct Triangulator::Remaining {
    std::vector<int> byX;
    std::vector<float> xs;
    std::vector<char> alive;
    // The last point found inside the corner at b between blockA[b] and blockC[b]: while all
    // four remain, that corner is still no ear and need not be searched again.
    std::vector<int> blocker, blockA, blockC;

    explicit Remaining(const std::vector<Vector2>& points)
        : byX(points.size()),
          alive(points.size(), 1),
          blocker(points.size(), -1),
          blockA(points.size()),
          blockC(points.size()) {
        std::iota(byX.begin(), byX.end(), 0);
        std::stable_sort(byX.begin(), byX.end(), [&](int a, int b) { return points[a].x < points[b].x; });
        xs.reserve(points.size());
        for (int id : byX) xs.push_back(points[id].x);
    }
};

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
    Remaining remaining(m_points);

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
        if (Snip(V[u], V[v], V[w], remaining)) {
            // Clockwise output from a counter-clockwise walk.
            indices.push_back(V[u]);
            indices.push_back(V[w]);
            indices.push_back(V[v]);
            remaining.alive[V[v]] = 0;
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    return indices;
}

bool Triangulator::Snip(int a, int b, int c, Remaining& remaining) const {
    const Vector2 A = m_points[a];
    const Vector2 B = m_points[b];
    const Vector2 C = m_points[c];
    // The corner must turn strictly counter-clockwise.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min())
        return false;
    const int known = remaining.blocker[b];
    if (known >= 0 && remaining.alive[known] && remaining.blockA[b] == a && remaining.blockC[b] == c)
        return false;
    // Any other remaining point inside or on the triangle spoils the ear.
    const float minX = std::min({A.x, B.x, C.x}), maxX = std::max({A.x, B.x, C.x});
    const float minY = std::min({A.y, B.y, C.y}), maxY = std::max({A.y, B.y, C.y});
    const auto first =
        std::lower_bound(remaining.xs.begin(), remaining.xs.end(), minX) - remaining.xs.begin();
    const auto last = std::upper_bound(remaining.xs.begin(), remaining.xs.end(), maxX) - remaining.xs.begin();
    for (auto k = first; k < last; ++k) {
        const int p = remaining.byX[static_cast<std::size_t>(k)];
        if (!remaining.alive[p] || p == a || p == b || p == c) continue;
        const Vector2 P = m_points[p];
        if (P.y < minY || P.y > maxY) continue;
        if (InsideTriangle(A, B, C, P)) {
            remaining.blocker[b] = p;
            remaining.blockA[b] = a;
            remaining.blockC[b] = c;
            return false;
        }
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
