/*
 * Tests an object that glides between a list of target poses, chosen by an integer mode that may
 * be bound to a shared variable. Each pose has a weight; frame by frame the weights step toward 1
 * for the chosen pose and 0 for the others, and the object sits at their blend. The relocators are
 * built inactive, given targets and settings, and then activated, which puts them at their first
 * pose. After that a test changes the mode, runs frames and compares the pose and the events
 * raised.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "modules/dynamicvariables/ModeRelocator.h"
#include "modules/dynamicvariables/ModeSetter.h"
#include "modules/dynamicvariables/ValueVariable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace WispModules::DynamicVariables;

namespace {

// A binary fraction, so the weight steps of 2 × 0.25 = 0.5 are exact and a glide is complete after
// two frames.
constexpr float kFrame = 0.25f;

// A relocator with three target poses at x = 0, 10, 20, bound to a shared mode variable.
struct Rig {
    IntVariable mode;
    ModeRelocator* relocator = nullptr;
    std::vector<int> started, ended;

    // startMode is in the variable's own numbering, and modeStartIndex is the number that means
    // the first target: with a start index of 1, mode 1 is targets[0].
    Rig(int startMode, int modeStartIndex, bool ignoreOutOfBounds) {
        mode.SetValue(startMode);
        auto* object = engine::GameObject::Create("Panel");
        // Inactive while it is filled in, because activation places the relocator at the pose of
        // its mode and needs the targets and the mode by then.
        object->SetActive(false);
        relocator = object->AddComponent<ModeRelocator>();
        for (int i = 0; i < 3; ++i) {
            auto* target = engine::GameObject::Create("Pose" + std::to_string(i));
            target->transform().SetLocalPosition({10.0f * static_cast<float>(i), 0, 0});
            relocator->targets.emplace_back(&target->transform());
        }
        relocator->mode.SetVariable(&mode);
        relocator->modeStartIndex = modeStartIndex;
        relocator->ignoreOutOfBounds = ignoreOutOfBounds;
        relocator->speed = LerpMoveValue(0.0f, 2.0f);  // half the way per frame of 0.25 s
        // Subscribed before activation, so an event raised by the first placement would be
        // recorded too.
        relocator->onStartMoving.Subscribe([this](int m) { started.push_back(m); });
        relocator->onEndMoving.Subscribe([this](int m) { ended.push_back(m); });
        object->SetActive(true);
    }
    float x() const { return relocator->transform().localPosition().x; }
};

}  // namespace

TEST(ModeRelocator, RequestsAreClampedOrIgnored) {
    // Every case starts at the middle pose, so each expected pose is a move, a clamp to an end,
    // or a request that was ignored (a clamp would have moved it).
    struct Case {
        int startIndex;
        bool ignore;
        // The pose index is request - startIndex. Start 1 with request 3 asks for index 2, a plain
        // move to the last pose, while start 0 with request 5 is out of range and is clamped to 2
        // or ignored.
        int request;
        int expectedMode;
    } cases[] = {
        {1, false, 1, 0},  {0, false, 5, 2}, {0, true, 5, 1},
        {0, false, -1, 0}, {0, true, -1, 1}, {1, false, 3, 2},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        // Adding the start index makes each case begin at index 1, whatever its numbering.
        Rig rig(1 + c.startIndex, c.startIndex, c.ignore);
        EXPECT_EQ(rig.relocator->useMode, 1);
        EXPECT_FLOAT_EQ(rig.x(), 10.0f) << "created at the pose of its mode";
        rig.mode.SetValue(c.request);
        // Two frames complete the glide; the others are to spare and must not move the object on.
        for (int i = 0; i < 4; ++i) runtime.Frame(kFrame);
        EXPECT_EQ(rig.relocator->useMode, c.expectedMode) << c.request << " ignore " << c.ignore;
        EXPECT_FLOAT_EQ(rig.x(), 10.0f * static_cast<float>(c.expectedMode));
    }
}

TEST(ModeRelocator, AGlideRaisesOneStartAndOneEnd) {
    engine::Runtime runtime;
    Rig rig(0, 0, false);
    EXPECT_FLOAT_EQ(rig.x(), 0.0f);
    rig.mode.SetValue(2);
    // After one frame x is 0.5 × 0 + 0.5 × 20 = 10. That is also where the middle pose lies, but
    // the glide does not pass through it: its weight stays 0.
    runtime.Frame(kFrame);
    EXPECT_EQ(rig.started, std::vector<int>{2});
    EXPECT_TRUE(rig.relocator->isMoving);
    EXPECT_FLOAT_EQ(rig.x(), 10.0f) << "halfway: weights 0.5 on the old pose and 0.5 on the new";
    // The weights reach 0 and 1 in this frame, so they still changed and the end is not raised
    // yet.
    runtime.Frame(kFrame);
    EXPECT_TRUE(rig.ended.empty());
    runtime.Frame(kFrame);
    EXPECT_EQ(rig.ended, std::vector<int>{2}) << "on the first frame in which no weight changed";
    runtime.Frame(kFrame);
    EXPECT_EQ(rig.ended.size(), 1u);
    EXPECT_EQ(rig.started.size(), 1u);
}

TEST(ModeRelocator, MoveToModeJumpsWithoutEventsAndDetachesTheVariable) {
    engine::Runtime runtime;
    Rig rig(0, 0, false);
    // The jump happens within the call: x is already 10 before a frame has run.
    rig.relocator->MoveToMode(1);
    EXPECT_FLOAT_EQ(rig.x(), 10.0f);
    runtime.Frame(kFrame);
    EXPECT_TRUE(rig.started.empty());
    EXPECT_TRUE(rig.ended.empty());
    rig.mode.SetValue(2);
    runtime.Frame(kFrame);
    EXPECT_EQ(rig.relocator->useMode, 1) << "the mode is a constant now";
}

TEST(ModeSetter, WritesItsModeIntoTheSharedVariableWhenEnabled) {
    engine::Runtime runtime;
    IntVariable mode;
    auto* object = engine::GameObject::Create("Setter");
    // The write happens on activation, so the variable and the number must both be set before it.
    object->SetActive(false);
    auto* setter = object->AddComponent<ModeSetter>();
    setter->modeAsset.SetVariable(&mode);
    setter->modeValue = 3;
    object->SetActive(true);
    EXPECT_EQ(mode.value(), 3);
}

TEST(ModeRelocator, AnInterfaceRectangleBlendsAnchorsPivotAndSize) {
    engine::Runtime runtime;
    auto* object = engine::GameObject::Create("Panel");
    object->SetActive(false);
    auto* own = object->AddComponent<engine::RectTransform>();
    auto* relocator = object->AddComponent<ModeRelocator>();
    // A panel docked bottom-left at 100 wide, and one spread along the top at 300 wide.
    struct Pose {
        engine::Vector2 anchorMin, anchorMax, pivot, position, size;
    } poses[] = {{{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}},
                 {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {300, 90}}};
    for (const Pose& p : poses) {
        auto* target = engine::GameObject::Create("Pose");
        auto* rt = target->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin(p.anchorMin);
        rt->SetAnchorMax(p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetAnchoredPosition(p.position);
        rt->SetSizeDelta(p.size);
        relocator->targets.emplace_back(&target->transform());
    }
    relocator->speed = LerpMoveValue(0.0f, 2.0f);  // half the way per frame of 0.25 s
    object->SetActive(true);
    EXPECT_EQ(own->sizeDelta(), engine::Vector2(100, 50)) << "at the first pose from the start";

    relocator->mode.SetConstant(1);
    runtime.Frame(kFrame);
    // Part way (on interface time): every value sits at the same blend w of the two poses.
    const float w = own->anchorMax().x;
    ASSERT_GT(w, 0.0f);
    ASSERT_LT(w, 1.0f);
    // At w = 0.5, for example, the width would be 100 + 0.5 × 200 = 200 and the anchored position
    // (5, -5).
    auto blend = [w](engine::Vector2 a, engine::Vector2 b) { return a + w * (b - a); };
    // Compared by distance, since blending by weights can round differently from this formula.
    auto near = [](engine::Vector2 a, engine::Vector2 b) { return glm::length(a - b) < 1e-3f; };
    EXPECT_TRUE(near(own->anchorMin(), blend(poses[0].anchorMin, poses[1].anchorMin)));
    EXPECT_TRUE(near(own->anchorMax(), blend(poses[0].anchorMax, poses[1].anchorMax)));
    EXPECT_TRUE(near(own->pivot(), blend(poses[0].pivot, poses[1].pivot)));
    EXPECT_TRUE(near(own->anchoredPosition(), blend(poses[0].position, poses[1].position)));
    EXPECT_TRUE(near(own->sizeDelta(), blend(poses[0].size, poses[1].size)));
    // The frame limit keeps a glide that never ends from hanging the test. The final pose is then
    // compared exactly, because the weights land on 0 and 1 and do not just creep toward them.
    for (int i = 0; i < 200 && relocator->isMoving; ++i) runtime.Frame(kFrame);
    EXPECT_EQ(own->anchorMax(), engine::Vector2(1, 1));
    EXPECT_EQ(own->sizeDelta(), engine::Vector2(300, 90)) << "at the second pose";
}
