#include "game/ground/meshes/Triangulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using engine::Vector2;

namespace {

using Triangle = std::array<int, 3>;

std::vector<Triangle> Triangles(const std::vector<int>& indices) {
    std::vector<Triangle> out;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        out.push_back({indices[i], indices[i + 1], indices[i + 2]});
    return out;
}

float SignedArea(const std::vector<Vector2>& p, const Triangle& t) {
    const Vector2 a = p[t[0]], b = p[t[1]], c = p[t[2]];
    return 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

// The set of corner points of a triangle, whatever the order its indices name them in.
std::set<std::pair<float, float>> Corners(const std::vector<Vector2>& p, const Triangle& t) {
    return {{p[t[0]].x, p[t[0]].y}, {p[t[1]].x, p[t[1]].y}, {p[t[2]].x, p[t[2]].y}};
}

}  // namespace

TEST(Triangulator, UnitSquareGivesTheKnownIndexList) {
    const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(Triangulator(square).Triangulate(), (std::vector<int>{1, 0, 3, 2, 1, 3}));
    EXPECT_FLOAT_EQ(Triangulator(square).Area(), 1.0f);
}

TEST(Triangulator, ReversedOutlineGivesTheSameTrianglesStillClockwise) {
    const std::vector<Vector2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vector2> cw(ccw.rbegin(), ccw.rend());
    EXPECT_FLOAT_EQ(Triangulator(cw).Area(), -1.0f);
    auto a = Triangles(Triangulator(ccw).Triangulate());
    auto b = Triangles(Triangulator(cw).Triangulate());
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    std::set<std::set<std::pair<float, float>>> cornersA, cornersB;
    for (auto& t : a) cornersA.insert(Corners(ccw, t));
    for (auto& t : b) {
        cornersB.insert(Corners(cw, t));
        EXPECT_LT(SignedArea(cw, t), 0.0f) << "triangles are listed clockwise";
    }
    EXPECT_EQ(cornersA, cornersB);
}

// Simple outlines triangulate completely: n - 2 clockwise triangles covering the area.
struct OutlineCase {
    const char* name;
    std::vector<Vector2> points;
};

TEST(Triangulator, SimpleOutlinesAreCoveredByClockwiseTriangles) {
    const std::vector<OutlineCase> cases{
        {"triangle", {{0, 0}, {2, 0}, {1, 1}}},
        {"convex hexagon", {{0, 0}, {2, 0}, {3, 1}, {2, 2}, {0, 2}, {-1, 1}}},
        {"concave arrow", {{0, 0}, {4, 0}, {4, 3}, {2, 1}, {0, 3}}},
        {"nearly collinear points", {{0, 0}, {1, 0.00001f}, {2, 0}, {3, 0.00002f}, {4, 0}, {4, -2}, {0, -2}}},
        // A hill piece's body: a bump over a flat base, then down to the depth below both ends.
        {"hill piece",
         {{0, 0}, {1, 0.8f}, {2, 2.0f}, {3, 2.4f}, {4, 1.6f}, {5, 0.5f}, {6, -0.5f}, {6, -2.5f}, {0, -2}}},
        // An inverted hill: the top sags, so its middle points are reflex from inside.
        {"valley piece", {{0, 0}, {1, -1}, {2, -1.5f}, {3, -1.6f}, {4, -1}, {5, 0.5f}, {5, -4}, {0, -4}}},
        {"flat run on top", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, -1}, {0, -1}}},
        // Not left to right: a line through x = 2 meets the outline four times.
        {"notch from the side", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}}},
        {"rise of no width", {{0, 0}, {0, 1}, {0, 2}, {2, 1}, {2, -1}, {0, -1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Triangulator triangulator(c.points);
        auto triangles = Triangles(triangulator.Triangulate());
        EXPECT_EQ(triangles.size(), c.points.size() - 2);
        float covered = 0.0f;
        for (auto& t : triangles) {
            const float area = SignedArea(c.points, t);
            EXPECT_LE(area, 0.0f);
            covered -= area;
        }
        EXPECT_NEAR(covered, std::abs(triangulator.Area()), 1e-4f);
    }
}

TEST(Triangulator, TooFewPointsGiveNothing) {
    EXPECT_TRUE(Triangulator(std::vector<Vector2>{}).Triangulate().empty());
    EXPECT_TRUE(Triangulator(std::vector<Vector2>{{0, 0}, {1, 0}}).Triangulate().empty());
}

TEST(Triangulator, SelfIntersectingOutlineStopsWithWhatItFound) {
    // A bow tie: its two halves cross in the middle, so ear clipping runs out of ears.
    const std::vector<Vector2> bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}};
    const auto indices = Triangulator(bowTie).Triangulate();
    EXPECT_EQ(indices.size() % 3, 0u);
    EXPECT_LT(indices.size(), 3u * (bowTie.size() - 2));
}

TEST(Triangulator, ValleyBelowTheBodyDepthStopsEarly) {
    // The curve dips 3 below the start while the body's bottom is only 2 down: the outline
    // crosses itself and the triangulation cannot finish.
    const std::vector<Vector2> outline{{0, 0}, {2, -3}, {4, -3}, {6, 0}, {6, -2}, {0, -2}};
    const auto indices = Triangulator(outline).Triangulate();
    EXPECT_LT(indices.size(), 3u * (outline.size() - 2));
}
