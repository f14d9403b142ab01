// The sky's strip: its rows carry the smooth gradient and the flat hillside, and what lies
// between two rows stays within a hair of the smooth curve.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "game/scenery/SkyRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color;

struct SkyFixture : ::testing::Test {
    engine::Runtime runtime;
    engine::Material material;
    SkyRenderer* sky = nullptr;
    engine::Camera* camera = nullptr;
    engine::DrawList list;

    void SetUp() override {
        material.shader = "sky";
        material.SetColor("_BottomColor", {1.0f, 0.8f, 0.6f, 1.0f});
        material.SetColor("_TopColor", {0.2f, 0.4f, 1.0f, 1.0f});
        // 10 wide and 4 high around the origin: its bottom edge at y = -2, top at 2.
        engine::GameObject* object = engine::GameObject::Create("Sky");
        object->transform().SetLocalScale({10.0f, 4.0f, 1.0f});
        sky = object->AddComponent<SkyRenderer>();
        sky->sharedMaterial = &material;
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    }
    void Emit() {
        list.Clear();
        sky->Emit(list, *camera);
    }
    static float V(const engine::Vertex& vertex) { return (vertex.position.y + 2.0f) / 4.0f; }
};

void ExpectColour(const Color& actual, const Color& expected, float tolerance) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace

TEST_F(SkyFixture, RowsFollowTheSmoothCurveAndBetweenThemItIsNeverVisiblyOff) {
    Emit();
    ASSERT_EQ(list.drawCalls(), 1u);
    ASSERT_EQ(list.vertices.size(), 4u * static_cast<std::size_t>(sky->rows));
    const Color bottom = material.GetColor("_BottomColor"), top = material.GetColor("_TopColor");
    for (const engine::Vertex& vertex : list.vertices)
        ExpectColour(vertex.color, SkyRenderer::GradientAt(bottom, top, V(vertex)), 1e-5f);
    ExpectColour(SkyRenderer::GradientAt(bottom, top, 0.0f), bottom, 1e-6f);
    ExpectColour(SkyRenderer::GradientAt(bottom, top, 1.0f), top, 1e-6f);
    // Halfway up each row the straight line between its rows against the curve there: under
    // a thousandth of the colours' difference, far below one step of an 8-bit channel.
    for (std::size_t quad = 0; quad < list.vertices.size(); quad += 4) {
        const engine::Vertex& low = list.vertices[quad];
        const engine::Vertex& high = list.vertices[quad + 1];
        const Color between = (low.color + high.color) * 0.5f;
        ExpectColour(between, SkyRenderer::GradientAt(bottom, top, 0.5f * (V(low) + V(high))), 1e-3f);
    }
}

TEST_F(SkyFixture, BelowTheHillsideHeightTheSkyIsFlatInTheHillsideColourWithASharpEdge) {
    material.SetColor("_HillsideColor", {0.3f, 0.5f, 0.4f, 1.0f});
    material.SetFloat("_HillsideY", 0.3f);  // not on a row: the strip gets one more there
    Emit();
    ASSERT_EQ(list.vertices.size(), 4u * static_cast<std::size_t>(sky->rows + 1));
    bool edgeBelow = false, edgeAbove = false;
    for (std::size_t quad = 0; quad < list.vertices.size(); quad += 4) {
        const engine::Vertex& low = list.vertices[quad];
        const engine::Vertex& high = list.vertices[quad + 1];
        const bool below = high.position.y <= 0.3f + 1e-5f;
        EXPECT_TRUE(below || low.position.y >= 0.3f - 1e-5f) << "no row straddles the hillside's edge";
        for (const engine::Vertex* vertex : {&low, &high}) {
            if (below)
                ExpectColour(vertex->color, {0.3f, 0.5f, 0.4f, 1.0f}, 1e-6f);
            else
                EXPECT_GT(vertex->color.b, 0.6f) << "sky above the edge";
        }
        edgeBelow = edgeBelow || std::abs(high.position.y - 0.3f) < 1e-5f;
        edgeAbove = edgeAbove || std::abs(low.position.y - 0.3f) < 1e-5f;
    }
    EXPECT_TRUE(edgeBelow && edgeAbove);

    // A transparent hillside colour is none at all.
    material.SetColor("_HillsideColor", {0.3f, 0.5f, 0.4f, 0.0f});
    Emit();
    EXPECT_EQ(list.vertices.size(), 4u * static_cast<std::size_t>(sky->rows));
}

TEST_F(SkyFixture, ColoursTheMaterialLeavesOutReadAsZero) {
    engine::Material bare;
    sky->sharedMaterial = &bare;
    Emit();
    for (const engine::Vertex& vertex : list.vertices) ExpectColour(vertex.color, Color(0.0f), 0.0f);
}
