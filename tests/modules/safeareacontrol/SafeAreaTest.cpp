/*
 * Checks that a canvas scales to the usable part of the screen and that a panel on it stays inside
 * that part. The canvas controller compares the safe area with its reference resolution, sets the
 * canvas scale factor and works out four insets in canvas units; the controller on the panel
 * applies them to its rectangle. The tests set a screen and a safe area, then resize directly or
 * let frames do it.
 */
#include "modules/safeareacontrol/SafeAreaCanvasController.h"
#include "modules/safeareacontrol/SafeAreaController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace WispModules::SafeAreaControl;

struct SafeAreaTest : ::testing::Test {
    engine::Runtime runtime;
    engine::Canvas* canvas = nullptr;
    SafeAreaCanvasController* control = nullptr;
    engine::RectTransform* panel = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        // The canvas needs a world camera: without one ResizeCanvas only warns, as the last test
        // shows.
        auto* cam = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
        canvas->worldCamera = engine::Ref<engine::Camera>(cam);
        control = root->AddComponent<SafeAreaCanvasController>();
        control->referenceResolution = {1280, 720};
        engine::GameObject* p = engine::GameObject::Create("panel", &root->transform());
        panel = p->AddComponent<engine::RectTransform>();
        // Anchored to all four corners with no extra size, the panel fills the canvas, so any gap
        // at an edge comes from the insets.
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        panel->SetSizeDelta({0, 0});
        p->AddComponent<SafeAreaController>();
    }
};

TEST_F(SafeAreaTest, ScaleAndInsetsFollowTheSafeArea) {
    struct Case {
        const char* name;
        int w, h;
        engine::Rect safe;
        float match;
        // The safe size over the reference: 1152 / 1280 = 0.9 by width at match 0, 1216 / 720 by
        // height at match 1. Halfway the blend is geometric, so ratios 2 and 1 give √2 and not
        // 1.5.
        float factor;
        float left, right, bot, top;  // canvas units: the uncovered pixels over the factor
    };
    const Case cases[] = {
        {"whole screen", 1280, 720, {0, 0, 1280, 720}, 0.5f, 1.0f, 0, 0, 0, 0},
        {"twice as wide", 2560, 720, {0, 0, 2560, 720}, 0.5f, std::sqrt(2.0f), 0, 0, 0, 0},
        {"notch on the left", 1280, 720, {128, 0, 1152, 720}, 0.0f, 0.9f, 1280.0f / 0.9f * 0.1f, 0, 0, 0},
        {"portrait, home bar at the bottom",
         720,
         1280,
         {0, 64, 720, 1216},
         1.0f,
         1216.0f / 720.0f,
         0,
         0,
         64.0f * 720.0f / 1216.0f,
         0},
    };
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        engine::Screen::SetSafeArea(c.safe);
        control->matchWidthOrHeight = c.match;
        control->ResizeCanvas();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.name;
        EXPECT_NEAR(control->safeAreaOffsetLeft(), c.left, 1e-2f) << c.name;
        // Right and top insets point back into the canvas, so they are negative where left and
        // bottom are positive.
        EXPECT_NEAR(control->safeAreaOffsetRight(), -c.right, 1e-2f) << c.name;
        EXPECT_NEAR(control->safeAreaOffsetBot(), c.bot, 1e-2f) << c.name;
        EXPECT_NEAR(control->safeAreaOffsetTop(), -c.top, 1e-2f) << c.name;
        // The panel covers exactly the safe pixels.
        engine::Canvas::ForceUpdateCanvases();
        // Corner 0 is the bottom left and corner 2 the top right.
        const auto corners = panel->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.safe.x, 0.05f) << c.name;
        EXPECT_NEAR(corners[0].y, c.safe.y, 0.05f) << c.name;
        EXPECT_NEAR(corners[2].x, c.safe.x + c.safe.width, 0.05f) << c.name;
        EXPECT_NEAR(corners[2].y, c.safe.y + c.safe.height, 0.05f) << c.name;
    }
}

TEST_F(SafeAreaTest, ResizesOnlyWhenSomethingChangedAndWarnsWithoutACamera) {
    int resizes = 0;
    control->onCanvasResized.Subscribe([&] { ++resizes; });
    runtime.Frame(1.0f / 60);
    runtime.Frame(1.0f / 60);
    // The first frame resizes because nothing has been applied yet; the second finds the same
    // screen and leaves the canvas alone.
    EXPECT_EQ(resizes, 1);
    engine::Screen::SetSafeArea({0, 0, 1200, 720});
    runtime.Frame(1.0f / 60);
    EXPECT_EQ(resizes, 2);
    testsupport::LogCapture log;
    canvas->worldCamera = engine::Ref<engine::Camera>();
    control->ResizeCanvas();
    EXPECT_TRUE(log.Has(engine::LogLevel::warning, "Canvas SafeAreaCanvasController: No world camera set."));
    // A resize given up for want of a camera does not tell the subscribers.
    EXPECT_EQ(resizes, 2);
}

}  // namespace
