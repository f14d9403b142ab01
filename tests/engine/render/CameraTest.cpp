/*
 * Checks a camera's conversions between viewport, world and screen points, and the rules of its
 * overlay stack. The expected points are worked out from the camera's position, size or angle and
 * the screen's shape, then some are converted back. The screen size is set before converting,
 * because the aspect ratio comes from it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

TEST(Camera, ViewportCornersMatchOrthographicSizeAndAspect) {
    Runtime runtime;
    Screen::SetSize(1600, 900);
    auto* object = GameObject::Create("Camera");
    object->transform().SetPosition({10, 2, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4;
    // The size is half the view's height, so the corner lies at y = 2 + 4 = 6 and x = 10 + 7.11 =
    // 17.11. The third component is the distance ahead of the camera: -10 + 10 = 0.
    const Vector3 upperRight = camera->ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(upperRight.x, 10 + 4 * 16.0f / 9.0f, 1e-4f);
    EXPECT_NEAR(upperRight.y, 6, 1e-4f);
    EXPECT_NEAR(upperRight.z, 0, 1e-4f);
    const Vector3 back = camera->WorldToScreenPoint({10, 2, 0});
    EXPECT_NEAR(back.x, 800, 1e-2f);
    EXPECT_NEAR(back.y, 450, 1e-2f);
    EXPECT_NEAR(back.z, 10, 1e-4f);
}

TEST(Camera, PerspectiveViewWidensWithDistance) {
    Runtime runtime;
    Screen::SetSize(1280, 720);
    auto* object = GameObject::Create("Camera");
    object->transform().SetPosition({0, 0, -20});
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 60;
    // The angle is the full vertical one, hence tan(30): about 11.55 at distance 20. The right
    // edge is then at 20.5 for d = 20 and 30.8 for d = 30.
    const float halfHeight = 20 * std::tan(30 * kDeg2Rad);
    for (float z : {0.0f, 10.0f}) {
        const float d = z + 20;
        const Vector3 right = camera->ViewportToWorldPoint({1, 0.5f, d});
        EXPECT_NEAR(right.x, d / 20 * halfHeight * 16.0f / 9.0f, 1e-3f);
        EXPECT_NEAR(right.z, z, 1e-3f);
        const Vector3 viewport = camera->WorldToViewportPoint(right);
        EXPECT_NEAR(viewport.x, 1, 1e-4f);
        EXPECT_NEAR(viewport.y, 0.5f, 1e-4f);
    }
    // Screen rotation: the same camera in portrait sees less wide.
    Screen::SetSize(720, 1280);
    EXPECT_NEAR(camera->ViewportToWorldPoint({1, 0.5f, 20}).x, halfHeight * 9.0f / 16.0f, 1e-3f);
}

TEST(Camera, StackListsAnOverlayOnceAndForgetsDestroyedOnes) {
    Runtime runtime;
    auto* base = GameObject::Create("Base")->AddComponent<Camera>();
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Camera>();
    overlay->renderType = CameraRenderType::overlay;
    base->AddToStack(*overlay);
    base->AddToStack(*overlay);
    base->AddToStack(*base);
    EXPECT_EQ(base->cameraStack.size(), 1u);
    base->RemoveFromStack(*overlay);
    EXPECT_TRUE(base->cameraStack.empty());
    base->AddToStack(*overlay);
    DestroyImmediate(&overlay->gameObject());
    // Destroying an overlay leaves its slot in the list with a reference that tests false, so a
    // walk over the stack has to check entries.
    EXPECT_FALSE(base->cameraStack.front());
    EXPECT_EQ(Camera::main(), base);
}
