#pragma once
// Triangulation of a simple polygon (the outline of a ground body): a linear sweep when the
// outline runs left to right along both its top and its bottom, ear clipping otherwise.

#include "engine/math/Types.h"

#include <vector>

class Triangulator {
public:
    explicit Triangulator(std::vector<engine::Vector2> points);
    explicit Triangulator(const std::vector<engine::Vector3>& points);

    /// Vertex indices, three per triangle, each listed clockwise (y up). A polygon that is not
    /// simple stops after a bounded number of tries and returns the triangles found so far.
    std::vector<int> Triangulate() const;
    /// Signed area: positive when the points run counter-clockwise (y up).
    float Area() const;

    const std::vector<engine::Vector2>& points() const { return m_points; }

private:
    struct Remaining;
    /// The sweep for an outline whose top and bottom both run left to right (an upright side
    /// at either end allowed) without crossing; false, with `indices` unusable, for any other.
    bool TriangulateMonotone(std::vector<int>& indices) const;
    /// Whether the corner at point b, between a and c (point indices), is an ear: it turns
    /// counter-clockwise and no other remaining point lies inside or on it.
    bool Snip(int a, int b, int c, Remaining& remaining) const;
    static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 P);

    std::vector<engine::Vector2> m_points;
};
