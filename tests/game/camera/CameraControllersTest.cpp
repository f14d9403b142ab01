/*
 * Checks how overlay cameras attach to a scene's base camera and where edge markers land on an
 * orthographic view. Both tests share a fixture that loads the first of two generated scenes, each
 * built with its own base camera. The overlay test then moves to the second scene and expects the
 * overlay in the new base camera's stack. The marker test adds its own camera and needs one frame
 * to run before it reads positions.
 */
#include "game/camera/AutoOverlayCameraController.h"
#include "game/camera/BaseCameraController.h"
#include "game/camera/CameraEdges.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every scene of the list comes with a base camera (as authored scenes do).
class WithBaseCamera : public SceneBuildJob {
public:
    float Step(Scene& scene) override {
        auto* object = GameObject::CreateInScene("Main Camera", scene);
        object->AddComponent<Camera>();
        object->AddComponent<BaseCameraController>();
        return 1.0f;
    }
};

class CameraControllersTest : public ::testing::Test {
protected:
    // As a member, the runtime exists before SetUp uses it and outlives the test body's objects.
    Runtime runtime;
    void SetUp() override {
        runtime.scenes().SetSceneList({{"first", ""}, {"second", ""}});
        runtime.scenes().SetBuilder([](const SceneInfo&) { return std::make_unique<WithBaseCamera>(); });
        runtime.scenes().LoadSceneNow(0);
    }
    // Looks the instance up on each call, so after a scene load it yields the new base camera.
    static Camera* Base() { return BaseCameraController::instance()->cam(); }
};

}  // namespace

TEST_F(CameraControllersTest, OverlayJoinsTheStackOnceLeavesWhenDisabledAndFollowsSceneLoads) {
    auto* overlayObject = GameObject::Create("Interface Camera");
    // The overlay has to survive the scene load below, or nothing would be left to join the second
    // stack.
    overlayObject->DontDestroyOnLoad();
    auto* overlayCamera = overlayObject->AddComponent<Camera>();
    overlayCamera->renderType = CameraRenderType::overlay;
    auto* controller = overlayObject->AddComponent<AutoOverlayCameraController>();
    ASSERT_EQ(controller->cam.Get(), overlayCamera);
    ASSERT_EQ(Base()->cameraStack.size(), 1u);

    controller->SetEnabled(false);
    EXPECT_TRUE(Base()->cameraStack.empty());
    controller->SetEnabled(true);
    // Enabling has already rejoined the stack, so this explicit call is the duplicate.
    controller->AddToBaseCamera();
    EXPECT_EQ(Base()->cameraStack.size(), 1u) << "added twice, listed once";

    // Kept only for comparing addresses; it is not dereferenced after the load.
    Camera* oldBase = Base();
    auto op = runtime.scenes().LoadSceneAsync(1);
    // The limit of ten frames makes a stalled load fail the assertion instead of hanging.
    for (int i = 0; i < 10 && !op->isDone; ++i) runtime.Frame(1.0f / 60.0f);
    ASSERT_TRUE(op->isDone);
    ASSERT_NE(Base(), oldBase);
    ASSERT_EQ(Base()->cameraStack.size(), 1u);
    EXPECT_EQ(Base()->cameraStack.front().Get(), overlayCamera);
}

TEST_F(CameraControllersTest, EdgeMarkersSitOnTheOrthographicView) {
    Screen::SetSize(1600, 900);
    auto* object = GameObject::Create("Launch Camera");
    object->transform().SetPosition({3, -1, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 4;
    CameraEdges* edges = nullptr;
    GameObject* markers[4];
    for (auto& m : markers) m = GameObject::Create("Marker");
    {
        Runtime::Batch batch(runtime);
        edges = object->AddComponent<CameraEdges>();
        edges->left = markers[0];
        edges->right = markers[1];
        edges->top = markers[2];
        edges->down = markers[3];
    }
    runtime.Frame(1.0f / 60.0f);
    // Orthographic size is half the height: 4 * 16/9 is about 7.11, so x runs from -4.11 to 10.11
    // and y from -5 to 3. Markers are expected at z 0, not at the camera's -10.
    const float halfWidth = 4 * 16.0f / 9.0f;
    EXPECT_EQ(markers[0]->transform().position(), Vector3(3 - halfWidth, -1, 0));
    EXPECT_EQ(markers[1]->transform().position(), Vector3(3 + halfWidth, -1, 0));
    EXPECT_EQ(markers[2]->transform().position(), Vector3(3, 3, 0));
    EXPECT_EQ(markers[3]->transform().position(), Vector3(3, -5, 0));
}
