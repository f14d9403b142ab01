#include "game/ground/meshes/Mesh2DUtility.h"

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using engine::Vector2;
using engine::Vector3;

TEST(Mesh2DUtility, OutlineToMeshKeepsThePointsAndTriangulatesFlatAndWhite) {
    const std::vector<Vector2> outline{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto mesh = Mesh2DUtility::OutlineToMesh(outline);
    ASSERT_EQ(mesh->vertices().size(), 4u);
    for (std::size_t i = 0; i < outline.size(); ++i)
        EXPECT_EQ(mesh->vertices()[i], Vector3(outline[i], 0.0f));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{1, 0, 3, 2, 1, 3}));
    for (auto& c : mesh->colors()) EXPECT_EQ(c, engine::Color(1.0f));
    EXPECT_TRUE(mesh->uv().empty());
    EXPECT_EQ(mesh->bounds().min(), Vector3(0, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vector3(1, 1, 0));
    // Flat and facing the camera: nothing needs normals.
    EXPECT_TRUE(mesh->normals().empty());
}

namespace {

// Twice the signed area of triangle (a, b, c): negative when clockwise.
float Cross(const Vector3& a, const Vector3& b, const Vector3& c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// The area of a simple polygon, by the shoelace formula.
float OutlineArea(const std::vector<Vector2>& p) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2& a = p[i];
        const Vector2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

}  // namespace

// The body under a curve covers exactly the outline of curve and bottom, in clockwise
// triangles, whether it is built as band and columns or (x turning back) as the outline's
// own triangulation.
TEST(Mesh2DUtility, CurveBodyCoversTheOutlineUnderTheCurveInClockwiseTriangles) {
    struct Case {
        const char* name;
        std::vector<Vector2> curve;
        float depth;
        bool banded;
    };
    const Case cases[] = {
        {"hill and dip", {{0, 0}, {2, 1.5f}, {4, 1}, {6, -1}, {8, 0.5f}}, 3.0f, true},
        {"straight slope", {{0, 0}, {5, -2}, {10, -4}}, 2.0f, true},
        {"x turns back", {{0, 0}, {2, 1}, {1.5f, 2}, {4, 1}}, 3.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = Mesh2DUtility::CurveBodyToMesh(c.curve, c.depth);
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        for (std::size_t i = 0; i < c.curve.size(); ++i) EXPECT_EQ(v[i], Vector3(c.curve[i], 0.0f));
        EXPECT_EQ(v.size(), c.banded ? 2 * c.curve.size() + 2 : c.curve.size() + 2);
        float area = 0.0f;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const float cross = Cross(v[t[i]], v[t[i + 1]], v[t[i + 2]]);
            EXPECT_LE(cross, 1e-5f) << "triangle " << i / 3 << " is counter-clockwise";
            area += -cross * 0.5f;
        }
        std::vector<Vector2> outline = c.curve;
        outline.emplace_back(c.curve.back().x, c.curve.back().y - c.depth);
        outline.emplace_back(c.curve.front().x, c.curve.front().y - c.depth);
        // The banded body's columns overlap the band by a hair (no more than 0.01 deep).
        const float width = c.curve.back().x - c.curve.front().x;
        EXPECT_GE(area, OutlineArea(outline) - 1e-3f);
        EXPECT_LE(area, OutlineArea(outline) + (c.banded ? 0.01f * width : 0.0f) + 1e-3f);
        EXPECT_NEAR(mesh->bounds().min().y, std::min(-c.depth, c.curve.back().y - c.depth), 1e-5f);
    }
}

// Where the columns stand on the band no point is left on edges alone: the band's top edge,
// between the feet, lies inside a triangle. (Feet standing on it exactly would be T-junctions,
// which a rasteriser may leave a pixel-wide crack along.)
TEST(Mesh2DUtility, CurveBodyLeavesNoCrackBetweenColumnsAndBand) {
    const std::vector<Vector2> curve{{0, 0}, {2, 1.5f}, {4, 1}, {5, -1}, {6, -0.5f}, {8, 0}};
    auto mesh = Mesh2DUtility::CurveBodyToMesh(curve, 3.0f);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    // The band's top edge runs through the lowest point parallel to the chord (here level).
    const float line = -1.0f;
    // How far a point is inside triangle (a, b, c), clockwise: the least distance to an edge,
    // negative outside.
    auto inside = [](Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
        float least = std::numeric_limits<float>::max();
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            const Vector2 d = to - from;
            least = std::min(least, ((p.x - from.x) * d.y - (p.y - from.y) * d.x) / glm::length(d));
        }
        return least;
    };
    for (std::size_t i = 0; i + 1 < curve.size(); ++i) {
        const Vector2 p(0.5f * (curve[i].x + curve[i + 1].x), line);
        float best = -std::numeric_limits<float>::max();
        for (std::size_t k = 0; k + 2 < t.size(); k += 3)
            best = std::max(best, inside(p, Vector2(v[t[k]]), Vector2(v[t[k + 1]]), Vector2(v[t[k + 2]])));
        EXPECT_GT(best, 1e-3f) << "the band's top edge under segment " << i << " lies on edges only";
    }
}

TEST(Mesh2DUtility, CurveBodyIsMostlyOneBandAcrossTheWholePiece) {
    // The band's two triangles come first and reach from the bottom to the lowest point.
    auto mesh = Mesh2DUtility::CurveBodyToMesh({{0, 0}, {1, 2}, {2, -1}, {3, 1}, {4, 0}}, 10.0f);
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    ASSERT_GE(t.size(), 6u);
    const float band = -Cross(v[t[0]], v[t[1]], v[t[2]]) * 0.5f - Cross(v[t[3]], v[t[4]], v[t[5]]) * 0.5f;
    EXPECT_NEAR(band, 4.0f * 9.0f, 1e-4f);  // 4 wide, from -10 up to the dip at -1
}

TEST(Mesh2DUtility, MaterialUVFollowsTheTextureAspectAndWorldOffset) {
    engine::Texture texture;
    texture.SetImage(engine::Image(256, 128));
    engine::Material material;
    material.SetMainTexture(&texture);
    auto mesh = Mesh2DUtility::OutlineToMesh({{0, 0}, {4, 0}, {4, 2}});
    Mesh2DUtility::SetMaterialUV(*mesh, &material, 2.0f, {10.0f, -1.0f});
    // u = (256 / 128) * (x + 10) / 2, v = (y - 1) / 2
    EXPECT_EQ(mesh->uv()[0], Vector2(10.0f, -0.5f));
    EXPECT_EQ(mesh->uv()[1], Vector2(14.0f, -0.5f));
    EXPECT_EQ(mesh->uv()[2], Vector2(14.0f, 0.5f));
}

TEST(Mesh2DUtility, StraightSplineMakesAStripAboveAndBelow) {
    float offset = 0.0f;
    auto mesh = Mesh2DUtility::SplineToMesh({{0, 1}, {1, 1}, {2, 1}}, 0.5f, 1.0f, 1.5f, 1.0f, offset);
    ASSERT_EQ(mesh->vertices().size(), 6u);
    ASSERT_EQ(mesh->triangles().size(), 12u);
    // Top row left to right, then the bottom row right to left.
    const std::vector<Vector3> expected{{0, 1.5f, 0}, {1, 1.5f, 0}, {2, 1.5f, 0},
                                        {2, 0, 0},    {1, 0, 0},    {0, 0, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(mesh->vertices()[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(mesh->vertices()[i].y, expected[i].y, 1e-6f) << i;
    }
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 5, 1, 4, 5, 1, 2, 4, 2, 3, 4}));
    // u grows by length * stretch / uvHeight; v is 0 on top and -1 below.
    EXPECT_NEAR(mesh->uv()[1].x, 1.0f / 1.5f, 1e-6f);
    EXPECT_EQ(mesh->uv()[1].y, 0.0f);
    EXPECT_EQ(mesh->uv()[4], mesh->uv()[1] - Vector2(0.0f, 1.0f));
    EXPECT_NEAR(offset, 2.0f / 1.5f, 1e-6f);
}

TEST(Mesh2DUtility, SharpBendPullsTheEdgeInAndTheTopStaysInsideThePiece) {
    // A peak with a right angle at (1, 1): the offset there is sin(45 deg) of the straight one.
    float offset = 0.0f;
    auto mesh = Mesh2DUtility::SplineToMesh({{0, 0}, {1, 1}, {2, 0}}, 1.0f, 1.0f, 2.0f, 0.5f, offset);
    const Vector3 peakTop = mesh->vertices()[1];
    EXPECT_NEAR(peakTop.x, 1.0f, 1e-6f);
    EXPECT_NEAR(peakTop.y, 1.0f + std::sqrt(0.5f), 1e-5f);
    const Vector3 peakBottom = mesh->vertices()[4];
    EXPECT_NEAR(peakBottom.y, 1.0f - std::sqrt(0.5f), 1e-5f);

    // A slope whose miter would push the first top vertex left of the piece is clamped back.
    float unused = 0.0f;
    auto steep =
        Mesh2DUtility::SplineToMesh({{0, 0}, {0.1f, 2}, {3, 2}, {3.1f, 0}}, 1.0f, 0.5f, 1.5f, 1.0f, unused);
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(steep->vertices()[i].x, 0.0f);
        EXPECT_LE(steep->vertices()[i].x, 3.1f);
    }
}

TEST(Mesh2DUtility, ConsecutivePiecesContinueTheStripTexture) {
    // Two pieces of one layer: the second's first point is where the first ended.
    const std::vector<Vector2> first{{0, 0}, {1.5f, 0.7f}, {3, 0.2f}, {4, -0.5f}};
    const std::vector<Vector2> second{{0, 0}, {2, 1.1f}, {5, -1.0f}};
    float offset = 0.25f;
    auto a = Mesh2DUtility::SplineToMesh(first, 0.3f, 1.0f, 1.3f, 0.5f, offset);
    const float endOfFirst = a->uv()[first.size() - 1].x;
    EXPECT_FLOAT_EQ(offset, endOfFirst);
    auto b = Mesh2DUtility::SplineToMesh(second, 0.3f, 1.0f, 1.3f, 0.5f, offset);
    EXPECT_FLOAT_EQ(b->uv()[0].x, endOfFirst);
    EXPECT_FLOAT_EQ(b->uv()[2 * second.size() - 1].x, endOfFirst);
}

namespace {

// The distance from p to the polyline through `line`.
float DistanceToPolyline(Vector2 p, const std::vector<Vector2>& line) {
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 d = line[i + 1] - line[i];
        const float t = std::clamp(glm::dot(p - line[i], d) / glm::dot(d, d), 0.0f, 1.0f);
        best = std::min(best, glm::length(p - (line[i] + t * d)));
    }
    return best;
}

std::vector<Vector2> Row(const engine::Mesh& strip, bool top) {
    const auto& v = strip.vertices();
    const std::size_t n = v.size() / 2;
    std::vector<Vector2> row;
    for (std::size_t i = 0; i < n; ++i) row.emplace_back(top ? v[i] : v[2 * n - 1 - i]);
    return row;
}

}  // namespace

// Straight stretches of a curve give up their inner vertices; every vertex of the strips and
// of the body built from every point still lies within the tolerance of the lighter meshes,
// and the texture along the strip runs on exactly as before.
TEST(Mesh2DUtility, StraightRunsLoseVerticesAndTheMeshesStayWithinTheTolerance) {
    struct Case {
        const char* name;
        float (*height)(float x);
        float tolerance;
        std::size_t mostKept;  // of 81 points
    };
    const Case cases[] = {
        {"straight slope", [](float x) { return -0.4f * x; }, 0.01f, 8},
        {"hill", [](float x) { return 5.0f * std::sin(x * 3.14159265f / 40.0f) - 0.2f * x; }, 0.01f, 60},
        {"kinked", [](float x) { return x < 20.0f ? 0.0f : -(x - 20.0f); }, 0.01f, 12},
        {"no tolerance", [](float x) { return -0.4f * x; }, 0.0f, 81},
    };
    const float above = 0.45f, below = 1.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector2> curve;
        for (int i = 0; i <= 80; ++i) curve.emplace_back(0.5f * i, c.height(0.5f * i) - c.height(0.0f));
        Mesh2DUtility::SplineFrame all, some;
        Mesh2DUtility::BuildSplineFrame(curve, all);
        Mesh2DUtility::BuildSplineFrame(curve, some);
        Mesh2DUtility::KeepBends(curve, c.tolerance, above, below, some);
        const std::size_t kept = some.kept.empty() ? curve.size() : some.kept.size();
        EXPECT_LE(kept, c.mostKept);
        if (c.tolerance <= 0.0f) {
            EXPECT_TRUE(some.kept.empty());
        }
        if (!some.kept.empty()) {
            EXPECT_EQ(some.kept.front(), 0);
            EXPECT_EQ(some.kept.back(), 80);
            EXPECT_TRUE(std::is_sorted(some.kept.begin(), some.kept.end()));
        }
        for (const float offset : {above, 0.2f, 0.0f}) {
            float uAll = 0.3f, uSome = 0.3f;
            auto full = Mesh2DUtility::SplineToMesh(curve, all, offset, below, 1.0f, 0.5f, uAll);
            auto light = Mesh2DUtility::SplineToMesh(curve, some, offset, below, 1.0f, 0.5f, uSome);
            EXPECT_EQ(light->vertices().size(), 2 * kept);
            EXPECT_EQ(uSome, uAll) << "the next piece starts its texture where it did";
            for (bool top : {true, false}) {
                const std::vector<Vector2> fine = Row(*full, top), coarse = Row(*light, top);
                for (const Vector2& p : fine) EXPECT_LE(DistanceToPolyline(p, coarse), c.tolerance + 1e-5f);
            }
            // A kept point's vertices and texture are the ones it had with every point.
            for (std::size_t j = 0; j < kept; ++j) {
                const std::size_t i = some.kept.empty() ? j : static_cast<std::size_t>(some.kept[j]);
                EXPECT_EQ(light->vertices()[j], full->vertices()[i]);
                EXPECT_EQ(light->uv()[j], full->uv()[i]);
            }
        }
        auto body = Mesh2DUtility::CurveBodyToMesh(curve, 30.0f, &some.kept);
        EXPECT_EQ(body->vertices().size(), 2 * kept + 2);
        std::vector<Vector2> top;
        for (std::size_t j = 0; j < kept; ++j) top.emplace_back(body->vertices()[j]);
        for (const Vector2& p : curve) EXPECT_LE(DistanceToPolyline(p, top), c.tolerance + 1e-5f);
        for (std::size_t i = 0; i + 2 < body->triangles().size(); i += 3) {
            const auto& v = body->vertices();
            const auto& t = body->triangles();
            EXPECT_LE(Cross(v[t[i]], v[t[i + 1]], v[t[i + 2]]), 1e-5f) << "triangle " << i / 3;
        }
    }
}
