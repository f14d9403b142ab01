#include "game/ground/meshes/Triangulator.h"

#include <algorithm>
#include <cmath>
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

namespace {

bool LexLess(Vector2 a, Vector2 b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Height at x of the chain's segment that spans it, walking on from `segment` (x only grows).
float ChainHeightAt(const std::vector<Vector2>& points, const std::vector<int>& chain, std::size_t& segment,
                    float x) {
    while (segment + 2 < chain.size() && points[chain[segment + 1]].x < x) ++segment;
    const Vector2 a = points[chain[segment]], b = points[chain[segment + 1]];
    const float t = b.x != a.x ? (x - a.x) / (b.x - a.x) : 0.0f;
    return a.y + (b.y - a.y) * t;
}

}  // namespace

bool Triangulator::TriangulateMonotone(std::vector<int>& indices) const {
    const int n = static_cast<int>(m_points.size());
    const float area = Area();
    if (!(std::abs(area) > 0.0f)) return false;
    int first = 0, last = 0;
    for (int i = 1; i < n; ++i) {
        if (LexLess(m_points[i], m_points[first])) first = i;
        if (LexLess(m_points[last], m_points[i])) last = i;
    }
    // The two ways round from the leftmost point to the rightmost. Walked in index order a
    // counter-clockwise outline runs along its bottom.
    std::vector<int> forward, backward;
    forward.reserve(static_cast<std::size_t>(n));
    for (int i = first;; i = (i + 1) % n) {
        forward.push_back(i);
        if (i == last) break;
    }
    backward.reserve(static_cast<std::size_t>(n) + 2 - forward.size());
    for (int i = first;; i = (i + n - 1) % n) {
        backward.push_back(i);
        if (i == last) break;
    }
    const bool ccw = area > 0.0f;
    const std::vector<int>& lower = ccw ? forward : backward;
    const std::vector<int>& upper = ccw ? backward : forward;
    // Each chain must run strictly to the right, but for an upright side at either end: up
    // from the leftmost point along the top, up into the rightmost point along the bottom
    // (those two are the lowest of their x).
    const float minX = m_points[first].x, maxX = m_points[last].x;
    for (const std::vector<int>* chain : {&lower, &upper})
        for (std::size_t k = 1; k < chain->size(); ++k) {
            const Vector2 a = m_points[(*chain)[k - 1]], b = m_points[(*chain)[k]];
            if (b.x > a.x) continue;
            const bool leftSide = chain == &upper && k == 1 && a.x == minX;
            const bool rightSide = chain == &lower && k + 1 == chain->size() && a.x == maxX;
            if (b.x != a.x || b.y == a.y || !(leftSide || rightSide)) return false;
        }
    // And the top must stay above the bottom (a valley deeper than the body crosses it).
    {
        std::size_t segment = 0;
        for (std::size_t k = 1; k + 1 < upper.size(); ++k) {
            const Vector2 p = m_points[upper[k]];
            if (p.x <= minX || p.x >= maxX) continue;
            if (!(p.y > ChainHeightAt(m_points, lower, segment, p.x))) return false;
        }
        segment = 0;
        for (std::size_t k = 1; k + 1 < lower.size(); ++k) {
            const Vector2 p = m_points[lower[k]];
            if (p.x <= minX || p.x >= maxX) continue;
            if (!(p.y < ChainHeightAt(m_points, upper, segment, p.x))) return false;
        }
    }

    // Both chains merged from left to right (the ends belong to both), then the classic sweep:
    // a stack of points still waiting for triangles, each closed off as soon as it can be.
    struct Point {
        int index;
        bool top;
    };
    std::vector<Point> sorted;
    sorted.reserve(static_cast<std::size_t>(n));
    sorted.push_back({first, false});
    for (std::size_t a = 1, b = 1; a + 1 < lower.size() || b + 1 < upper.size();) {
        const bool takeLower = b + 1 >= upper.size() ||
                               (a + 1 < lower.size() && LexLess(m_points[lower[a]], m_points[upper[b]]));
        if (takeLower) {
            sorted.push_back({lower[a++], false});
        } else {
            sorted.push_back({upper[b++], true});
        }
    }
    sorted.push_back({last, true});

    indices.clear();
    indices.reserve(3 * static_cast<std::size_t>(n - 2));
    auto emit = [&](int a, int b, int c) {
        // Clockwise, y up.
        if (Cross(m_points[a], m_points[b], m_points[c]) > 0.0f) std::swap(b, c);
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    };
    std::vector<Point> stack{sorted[0], sorted[1]};
    for (std::size_t j = 2; j + 1 < sorted.size(); ++j) {
        const Point u = sorted[j];
        if (u.top != stack.back().top) {
            for (std::size_t k = 0; k + 1 < stack.size(); ++k)
                emit(u.index, stack[k].index, stack[k + 1].index);
            const Point previous = stack.back();
            stack.assign({previous, u});
        } else {
            Point middle = stack.back();
            stack.pop_back();
            // The corner at `middle` is convex seen from inside: right turn along the top,
            // left turn along the bottom.
            while (!stack.empty()) {
                const float turn =
                    Cross(m_points[stack.back().index], m_points[middle.index], m_points[u.index]);
                if (u.top ? !(turn < 0.0f) : !(turn > 0.0f)) break;
                emit(u.index, middle.index, stack.back().index);
                middle = stack.back();
                stack.pop_back();
            }
            stack.push_back(middle);
            stack.push_back(u);
        }
    }
    const int end = sorted.back().index;
    for (std::size_t k = 0; k + 1 < stack.size(); ++k) emit(end, stack[k].index, stack[k + 1].index);
    return indices.size() == 3 * static_cast<std::size_t>(n - 2);
}

std::vector<int> Triangulator::Triangulate() const {
    std::vector<int> indices;
    const int n = static_cast<int>(m_points.size());
    if (n < 3) return indices;
    // Ground bodies run left to right over a simple bottom: a sweep does those in linear time.
    if (TriangulateMonotone(indices)) return indices;
    indices.clear();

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
