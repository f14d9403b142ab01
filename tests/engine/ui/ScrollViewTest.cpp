/*
 * Checks a masked scroll view by playing scripted mouse input through whole engine frames and
 * reading where the content ends up. SetUp builds a fresh view for each test, clamped and without
 * inertia, and the tests switch on other behaviour as they need it. Input changes are followed by
 * a Frame call, which lets the engine act on them before a position is read. The last test builds
 * the canvas's draw list itself to compare drawing and hit testing with the viewport.
 */
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

#include <limits>

namespace engine::testing {
namespace {

// A viewport of 300 x 200 pixels in the middle of the screen (x 490..790, y 260..460) over a
// column of ten 60-high items, 600 in all.
struct ScrollViewTest : UiTest {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    void SetUp() override {
        UiTest::SetUp();
        UiImage* view = Box("viewport", {0, 0}, {300, 200});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        content = Rect("content", {0, 0}, {0, 600}, &view->gameObject());
        // Anchored and pivoted at the viewport's top edge, so y 0 shows the first item and a
        // larger y moves the column up. The travel is 600 - 200 = 400.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        auto* column = content->gameObject().AddComponent<VerticalLayoutGroup>();
        column->childControlHeight = false;
        column->childForceExpandHeight = false;
        for (int i = 0; i < 10; ++i)
            Box("item" + std::to_string(i), {0, 0}, {300, 60}, &content->gameObject());
        scroll->content = Ref<RectTransform>(content);
        // Without inertia the content does not glide on after a release, so positions can be
        // compared exactly.
        scroll->inertia = false;
        scroll->movementType = MovementType::clamped;
        input->SetMouse({640, 360});
        Frame();
    }
    // Moves in equal steps measured from y 360: 100 over 5 frames visits 380, 400, 420, 440 and
    // 460. The press lands wherever the pointer was left, so the travel equals dy only if it
    // starts at 360.
    void DragBy(float dy, int frames) {
        input->SetMouseButton(0, true);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            input->SetMouse({640, 360 + dy * static_cast<float>(i) / static_cast<float>(frames)});
            Frame();
        }
        input->SetMouseButton(0, false);
        Frame();
    }
    float Y() const { return content->anchoredPosition().y; }
};

TEST_F(ScrollViewTest, WheelAndDragMoveTheContentWithinItsTravel) {
    struct Case {
        const char* name;
        MovementType type;
        float wheel;  // lines, down is negative
        float drag;   // pixels, up is positive
        float expected;
    };
    const Case cases[] = {
        {"a line down", MovementType::clamped, -1, 0, 20},
        {"up at the top stays", MovementType::clamped, 3, 0, 0},
        {"a drag moves with the pointer", MovementType::clamped, 0, 100, 100},
        {"a long drag stops at the end", MovementType::clamped, 0, 1000, 400},
        {"unrestricted goes past it", MovementType::unrestricted, 0, 1000, 1000},
    };
    for (const Case& c : cases) {
        content->SetAnchoredPosition({0, 0});
        scroll->movementType = c.type;
        // The previous drag left the pointer elsewhere, up to y 1360.
        input->SetMouse({640, 360});
        Frame();
        if (c.wheel != 0) {
            input->Scroll({0, c.wheel});
            Frame();
        }
        if (c.drag != 0) DragBy(c.drag, 5);
        EXPECT_NEAR(Y(), c.expected, 1e-3f) << c.name;
    }
}

TEST_F(ScrollViewTest, ElasticOvershootSpringsBackAndInertiaGlides) {
    scroll->movementType = MovementType::elastic;
    DragBy(-80, 4);  // pulling the top down
    EXPECT_LT(Y(), 0.0f);
    EXPECT_GT(Y(), -80.0f) << "the band gives less than the pointer moved";
    // One second at 60 frames a second.
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Y(), 0.0f, 0.5f);

    scroll->inertia = true;
    DragBy(120, 3);
    const float released = Y();
    Frame();
    Frame();
    EXPECT_GT(Y(), released) << "still gliding";
    for (int i = 0; i < 240; ++i) Frame();
    // An exact comparison: the glide has to end, not just become very slow.
    EXPECT_EQ(scroll->velocity(), Vector2(0.0f));
    EXPECT_LE(Y(), 400.5f);
}

TEST_F(ScrollViewTest, TheViewportCutsWhatLiesOutside) {
    // The content's top is now at 490, so item0 spans 430..490 and item1 370..430.
    content->SetAnchoredPosition({0, 30});  // item0 half above the view, items 4+ below
    DrawList list;
    Runtime::Current().System<UiSystem>().BuildCanvas(*canvas, list);
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < list.vertices.size(); ++i) {
        // The viewport's own image is the one graphic not under its mask.
        if (list.vertices[i].position.x < 489 || list.vertices[i].position.x > 791) continue;
        lo = std::min(lo, list.vertices[i].position.y);
        hi = std::max(hi, list.vertices[i].position.y);
    }
    EXPECT_GE(lo, 260.0f - 1e-3f);
    EXPECT_LE(hi, 460.0f + 1e-3f);
    // Item 5 lies wholly below the view: neither drawn nor hit.
    auto* item5 = GameObject::Find("item5")->GetComponent<UiImage>();
    // Item5 spans 130..190, so the ray at 160 falls inside its own rectangle and only the clipping
    // can reject it.
    const auto corners = item5->rectTransform()->GetWorldCorners();
    EXPECT_LT(corners[1].y, 260.0f);
    EXPECT_FALSE(item5->Raycast(Vector2(640, (corners[0].y + corners[1].y) * 0.5f)));
    EXPECT_TRUE(GameObject::Find("item1")->GetComponent<UiImage>()->Raycast(Vector2(640, 420)));
}

}  // namespace
}  // namespace engine::testing
