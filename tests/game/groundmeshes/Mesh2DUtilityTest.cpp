#include "game/ground/meshes/Mesh2DUtility.h"

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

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
