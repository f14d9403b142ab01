#pragma once
// Ear-clipping triangulation of a simple polygon (the outline of a ground body).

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
    /// Whether corner (u, v, w) of the working points P (the first n) is an ear.
    static bool Snip(int u, int v, int w, int n, const std::vector<engine::Vector2>& P);
    static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C, engine::Vector2 P);

    std::vector<engine::Vector2> m_points;
};
