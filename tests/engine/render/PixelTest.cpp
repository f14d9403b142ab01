#include "RenderFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"

using moodslope::testing::RenderFixture;

TEST_F(RenderFixture, DrawsSpriteOverClearColour) {
    auto* cameraObject = engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->backgroundColor = engine::Color(0, 0, 1, 1);
    cameraObject->transform().SetPosition({0, 0, -10});
    auto* quad = engine::GameObject::Create("Quad");
    auto* sprite = quad->AddComponent<engine::SpriteRenderer>();
    sprite->color = engine::Color(1, 0, 0, 1);
    quad->transform().SetLocalScale({2, 2, 1});
    std::string path = ::testing::TempDir() + "/pixel.png";
    render->RequestScreenshot(path);
    runtime->Frame(1.0f / 60);
    engine::Image shot = engine::Image::Load(path);
    ASSERT_EQ(shot.width, 320);
    auto centre = shot.GetPixel(160, 90);
    auto corner = shot.GetPixel(5, 5);
    EXPECT_NEAR(centre.r, 1.0f, 0.02f);
    EXPECT_NEAR(corner.b, 1.0f, 0.02f);
}
