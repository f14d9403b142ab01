#include "game/ground/meshes/Mesh2DUtility.h"

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    // Clockwise triangles face the camera, which looks along +z.
    for (auto& n : mesh->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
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
        EXPECT_NEAR(area, OutlineArea(outline), 1e-3f);
        EXPECT_NEAR(mesh->bounds().min().y, std::min(-c.depth, c.curve.back().y - c.depth), 1e-5f);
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
