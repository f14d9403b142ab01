// Sorting, batching and culling of a camera's draw list, without a GPU.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>

using namespace engine;

namespace {

class FrameBuilderTest : public ::testing::Test {
protected:
    Runtime runtime;
    Camera* camera = nullptr;
    FrameBuilder builder;
    DrawList list;

    void SetUp() override {
        SortingLayer::SetNames({"Background", "Default", "Foreground"});
        auto* object = GameObject::Create("Camera");
        object->transform().SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
    }

    SpriteRenderer* Quad(const char* name, Vector3 at, const char* layer = "Default", int order = 0,
                         Sprite* sprite = nullptr) {
        auto* object = GameObject::Create(name);
        object->transform().SetPosition(at);
        auto* r = object->AddComponent<SpriteRenderer>();
        r->SetSortingLayerName(layer);
        r->sortingOrder = order;
        r->sprite = sprite;
        return r;
    }
    std::vector<std::string> Order() {
        builder.Build(*camera, Renderer::All(), list);
        std::vector<std::string> names;
        for (auto& item : builder.items()) names.push_back(item.renderer->gameObject().name());
        return names;
    }
};

}  // namespace

TEST_F(FrameBuilderTest, SortsByLayerThenOrderThenFarthestFirst) {
    Quad("front layer", {0, 0, 0}, "Foreground", -5);
    Quad("order 2", {0, 0, 0}, "Default", 2);
    Quad("near", {0, 0, -1}, "Default", 0);
    Quad("far", {0, 0, 3}, "Default", 0);
    Quad("background", {0, 0, -5}, "Background", 10);
    Quad("tie a", {0.5f, 0, 0}, "Default", 1);
    Quad("tie b", {-0.5f, 0, 0}, "Default", 1);
    // "tie a" and "tie b" are equally far from a camera right in front of them: the order
    // they were enabled in decides.
    EXPECT_EQ(Order(), (std::vector<std::string>{"background", "far", "near", "tie a", "tie b", "order 2",
                                                 "front layer"}));
}

TEST_F(FrameBuilderTest, OrthographicCamerasSortByDepthAlongTheView) {
    camera->orthographic = true;
    // Off to the side but nearer in z: by distance it would be farther, by depth it is nearer.
    Quad("side near", {8, 0, -2});
    Quad("centre far", {0, 0, 0});
    EXPECT_EQ(Order(), (std::vector<std::string>{"centre far", "side near"}));
    camera->transparencySortMode = TransparencySortMode::perspective;
    EXPECT_EQ(Order(), (std::vector<std::string>{"side near", "centre far"}));
    camera->transparencySortMode = TransparencySortMode::customAxis;
    camera->transparencySortAxis = {0, 1, 0};
    Quad("high", {0, 3, 0});
    // Along +y: the highest draws first (it is "farthest" along the axis).
    EXPECT_EQ(Order().front(), "high");
}

TEST_F(FrameBuilderTest, SortingGroupDrawsItsChildrenAsOneUnit) {
    auto* groupObject = GameObject::Create("Rider");
    auto* group = groupObject->AddComponent<SortingGroup>();
    group->SetSortingLayerName("Default");
    group->sortingOrder = 5;
    auto addChild = [&](const char* name, int order) {
        auto* child = GameObject::Create(name, &groupObject->transform());
        child->AddComponent<SpriteRenderer>()->sortingOrder = order;
    };
    addChild("shadow", -1);
    addChild("ball", 0);
    addChild("flare", 100);
    Quad("between", {0, 0, 0}, "Default", 6);
    Quad("below", {0, 0, 0}, "Default", 4);
    // The flare's own order 100 does not lift it out of its group.
    EXPECT_EQ(Order(), (std::vector<std::string>{"below", "shadow", "ball", "flare", "between"}));
}

TEST_F(FrameBuilderTest, ARendererSortsInItsNearestGroupAndOnItsOwnOnceTheGroupIsGone) {
    auto* outerObject = GameObject::Create("Tree");
    auto* outer = outerObject->AddComponent<SortingGroup>();
    outer->sortingOrder = 10;
    auto* innerObject = GameObject::Create("Crown", &outerObject->transform());
    auto* inner = innerObject->AddComponent<SortingGroup>();
    inner->sortingOrder = -10;
    auto* leafObject =
        GameObject::Create("leaf", &GameObject::Create("Branch", &innerObject->transform())->transform());
    leafObject->AddComponent<SpriteRenderer>()->sortingOrder = 0;
    Quad("between", {0, 0, 0}, "Default", 0);
    // The crown's group (order -10) is the leaf's, not the tree's (10).
    EXPECT_EQ(Order(), (std::vector<std::string>{"leaf", "between"}));
    Destroy(inner);
    runtime.Frame(0.0f);
    // Now the tree's group holds it, above "between".
    EXPECT_EQ(Order(), (std::vector<std::string>{"between", "leaf"}));
    Destroy(outer);
    runtime.Frame(0.0f);
    // On its own it ties with "between" and keeps the order they were enabled in.
    EXPECT_EQ(Order(), (std::vector<std::string>{"leaf", "between"}));
}

TEST_F(FrameBuilderTest, SameMaterialAndTextureShareADrawCall) {
    Texture a, b;
    a.SetImage(Image(4, 4, 0xffffffffu));
    b.SetImage(Image(4, 4, 0xffffffffu));
    Sprite* spriteA = Sprite::Create(&a);
    Sprite* spriteB = Sprite::Create(&b);
    for (int i = 0; i < 5; ++i) Quad("a", {0, 0, 0}, "Default", 0, spriteA);
    Quad("b", {0, 0, 0}, "Default", 1, spriteB);
    Quad("a again", {0, 0, 0}, "Default", 2, spriteA);
    builder.Build(*camera, Renderer::All(), list);
    ASSERT_EQ(list.drawCalls(), 3u);
    EXPECT_EQ(list.batches[0].indexCount, 5u * 6u);
    EXPECT_EQ(list.batches[0].texture, &a);
    EXPECT_EQ(list.batches[1].texture, &b);
    EXPECT_EQ(list.vertices.size(), 7u * 4u);

    // A second material breaks the batch even with the same texture.
    Material* tinted = DefaultMaterials::sprite()->Clone();
    Quad("tinted", {0, 0, 0}, "Default", 2, spriteA)->sharedMaterial = tinted;
    builder.Build(*camera, Renderer::All(), list);
    EXPECT_EQ(list.drawCalls(), 4u);
}

TEST_F(FrameBuilderTest, WhatTheCameraCannotSeeIsCulled) {
    Quad("visible", {0, 0, 0});
    Quad("far right", {100, 0, 0});
    Quad("behind", {0, 0, -20});
    auto* hidden = Quad("other layer", {0, 0, 0});
    hidden->gameObject().SetLayer(3);
    camera->cullingMask = ~(1 << 3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"visible"}));
    EXPECT_EQ(builder.stats().culled, 3u);
    // A wide sprite whose centre is off screen still shows.
    auto* wide = Quad("wide", {20, 0, 0});
    wide->drawMode = SpriteDrawMode::sliced;
    wide->size = {30, 1};
    EXPECT_EQ(Order().size(), 2u);
}

TEST_F(FrameBuilderTest, AMaterialShownOnlyAlongPartOfTheWorldSkipsWhatLiesWhollyOutside) {
    // Unit quads at x = -3, 0 and 3 (each reaching 0.5 either side), all with one material.
    Material* faded = DefaultMaterials::sprite()->Clone();
    for (auto [name, x] : {std::pair{"left", -3.0f}, {"middle", 0.0f}, {"right", 3.0f}})
        Quad(name, {x, 0, 0})->sharedMaterial = faded;
    EXPECT_EQ(Order().size(), 3u) << "unlimited unless set";
    faded->shownFromX = 0.4f;  // overlaps the middle quad by a little
    EXPECT_EQ(Order(), (std::vector<std::string>{"right", "middle"}));  // farthest first
    faded->shownFromX = -std::numeric_limits<float>::infinity();
    faded->shownToX = -2.6f;
    EXPECT_EQ(Order(), (std::vector<std::string>{"left"}));
    EXPECT_EQ(builder.stats().culled, 2u);
    EXPECT_EQ(faded->Clone()->shownToX, -2.6f) << "a copy shows where the original does";
}

TEST_F(FrameBuilderTest, SpriteGeometryFollowsPivotFlipAndSlices) {
    Texture texture;
    texture.SetImage(Image(200, 100, 0xffffffffu));  // opaque: nothing to trim
    Sprite* sprite = Sprite::Create(&texture, {}, {0.0f, 0.0f}, 100.0f);
    auto* r = Quad("s", {1, 1, 0}, "Default", 0, sprite);
    builder.Build(*camera, Renderer::All(), list);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].position, Vector3(1, 1, 0));
    EXPECT_EQ(list.vertices[2].position, Vector3(3, 2, 0));
    r->flipX = true;
    builder.Build(*camera, Renderer::All(), list);
    EXPECT_EQ(list.vertices[2].position, Vector3(-1, 2, 0));
    EXPECT_EQ(list.vertices[2].uv, Vector2(1, 1));

    r->flipX = false;
    sprite->border = {20, 20, 20, 20};
    r->drawMode = SpriteDrawMode::sliced;
    r->size = {4, 2};
    builder.Build(*camera, Renderer::All(), list);
    ASSERT_EQ(list.vertices.size(), 9u * 4u);
    // The lower left corner slice keeps its 0.2 world units and its 20 pixels of texture.
    EXPECT_EQ(list.vertices[2].position, Vector3(1.2f, 1.2f, 0));
    EXPECT_FLOAT_EQ(list.vertices[2].uv.x, 0.1f);
}

TEST_F(FrameBuilderTest, BlendedSpriteDrawsOnlyWhereItsPictureShows) {
    // 64 x 16 pixels, 4 x 1 units: one opaque pixel at (5, 3) from the lower left, the right
    // half empty. Drawn with blending, only that pixel and the ring bilinear filtering
    // reaches round it are drawn; drawn opaque, the whole rect is.
    Image picture(64, 16);
    picture.SetPixel(5, 15 - 3, Color(1.0f));
    Texture texture;
    texture.SetImage(picture);
    Sprite* sprite = Sprite::Create(&texture, {}, {0.0f, 0.0f}, 16.0f);
    auto* r = Quad("s", {0, 0, 0}, "Default", 0, sprite);
    builder.Build(*camera, Renderer::All(), list);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].position, Vector3(0.25f, 0.125f, 0));  // pixels 4..6 across, 2..4 up
    EXPECT_EQ(list.vertices[2].position, Vector3(0.4375f, 0.3125f, 0));
    EXPECT_EQ(list.vertices[2].uv, Vector2(7.0f / 64.0f, 5.0f / 16.0f));

    Material* opaque = DefaultMaterials::sprite()->Clone();
    opaque->blend = BlendMode::opaque;
    r->sharedMaterial = opaque;
    builder.Build(*camera, Renderer::All(), list);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[2].position, Vector3(4, 1, 0));

    // Tiled and cut short inside the second tile's ring: its part ends where the sprite does.
    r->sharedMaterial = nullptr;
    r->drawMode = SpriteDrawMode::tiled;
    r->size = {4.3f, 1.0f};
    builder.Build(*camera, Renderer::All(), list);
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(list.vertices[4].position.x, 4.25f);
    EXPECT_FLOAT_EQ(list.vertices[6].position.x, 4.3f);
    r->size = {4.2f, 1.0f};  // cut before it: nothing of the second tile is drawn
    builder.Build(*camera, Renderer::All(), list);
    EXPECT_EQ(list.vertices.size(), 4u);

    picture = Image(64, 16);
    texture.SetImage(picture);
    builder.Build(*camera, Renderer::All(), list);
    EXPECT_TRUE(list.vertices.empty()) << "a fully transparent sprite draws nothing";
}

TEST_F(FrameBuilderTest, NeighbouringPartsOfDifferentHeightsShareTheirCorners) {
    // Two 32-pixel columns, the left one filled to row 3, the right one from pixel 34 on to
    // row 11: where they meet, the taller part has a corner at the shorter one's top so their
    // edges match.
    Image picture(64, 16);
    for (int x = 0; x < 64; ++x)
        if (x < 32 || x >= 34)
            for (int y = 0; y <= (x < 32 ? 3 : 11); ++y) picture.SetPixel(x, 15 - y, Color(1.0f));
    Texture texture;
    texture.SetImage(picture);
    Sprite* sprite = Sprite::Create(&texture, {}, {0.0f, 0.0f}, 16.0f);
    ASSERT_EQ(sprite->VisibleParts().size(), 2u);
    Quad("s", {0, 0, 0}, "Default", 0, sprite);
    builder.Build(*camera, Renderer::All(), list);
    // The left part stops one row above its last pixel (5 / 16), the right at 13 / 16.
    std::vector<Vector3> onSeam;
    for (const Vertex& v : list.vertices)
        if (v.position.x == 2.0f) onSeam.push_back(v.position);
    std::sort(onSeam.begin(), onSeam.end(), [](auto& a, auto& b) { return a.y < b.y; });
    EXPECT_EQ(onSeam, (std::vector<Vector3>{
                          {2, 0, 0}, {2, 0, 0}, {2, 0.3125f, 0}, {2, 0.3125f, 0}, {2, 0.8125f, 0}}));
    EXPECT_EQ(list.indices.size(), 6u + 9u) << "a quad and a ladder of three triangles";
}
