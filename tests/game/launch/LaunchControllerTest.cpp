/*
 * Checks that the camera size follows the screen's aspect along a straight line through two
 * reference points, portrait and landscape. One test asks for sizes directly; the other changes
 * the screen and lets a frame apply the result.
 */
#include "game/launch/LaunchController.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

TEST(LaunchController, CameraSizeRunsThroughBothReferenceAspects) {
    LaunchController launch;
    launch.portraitBaseCamSize = 12;
    launch.portraitBaseDimensions = {1080, 1920};
    launch.landscapeBaseCamSize = 6;
    launch.landscapeBaseDimensions = {1920, 1080};
    const float portrait = 1080.0f / 1920.0f, landscape = 1920.0f / 1080.0f;
    struct Case {
        float aspect, size;
    };
    // The aspects are 0.5625 and about 1.778, so one step is about 1.215 and takes 6 off the size.
    // Halfway gives 9, a step past landscape 0, and a step before portrait 18: the line goes on
    // beyond both references without a clamp.
    const float step = landscape - portrait;
    for (const Case& c : {Case{portrait, 12}, Case{landscape, 6}, Case{(portrait + landscape) / 2, 9},
                          Case{landscape + step, 0}, Case{portrait - step, 18}}) {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(launch.CamSizeFor(c.aspect), c.size, 1e-4f);
    }
}

TEST(LaunchController, FitsItsCameraEveryFrame) {
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("Launch");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* launch = object->AddComponent<LaunchController>();
    launch->cam = camera;
    engine::Screen::SetSize(1080, 1920);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(camera->orthographicSize, launch->portraitBaseCamSize, 1e-4f);
    // Nothing but the next frame tells the controller about the new size, so a fit done once at
    // the start would fail here.
    engine::Screen::SetSize(1920, 1080);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(camera->orthographicSize, launch->landscapeBaseCamSize, 1e-4f);
}
