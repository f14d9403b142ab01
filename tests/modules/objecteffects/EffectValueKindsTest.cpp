// The value kinds through the real components they drive: the multi-transform's pose after its
// late update, and the canvas group's alpha.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "modules/objecteffects/EffectCanvasGroup.h"
#include "modules/objecteffects/EffectLayoutElement.h"
#include "modules/objecteffects/EffectOffset.h"
#include "modules/objecteffects/EffectRectTransform.h"
#include "modules/objecteffects/EffectSize.h"
#include "modules/objecteffects/EffectTilt.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

using namespace effecttests;

namespace {

// Objects start inactive so that effects can be added and their fields set first; the tests
// activate them once the setup is complete.
engine::GameObject& Inactive(const char* name) {
    auto* object = engine::GameObject::Create(name);
    object->SetActive(false);
    return *object;
}

// Compares each axis within 0.0001. Angles are not wrapped, so 359.99999 does not match an
// expected 0.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

// One event drives three effects with different answers. At multiplier 0.5 the offset is half of
// 10, so the position is (5, 5, 0); the size value is 0.5 × 0.5 = 0.25, which times 2 gives 0.5 on
// x and y, while z is not applied and keeps 2; the tilt is half of 30 degrees.
TEST(EffectTransformKinds, OffsetSizeAndTiltMoveThePoseByTheirValue) {
    struct Case {
        const char* what;
        float multiplier;
        bool instant;
        engine::Vector3 position, scale, euler;
    };
    // Every object: offset (0, 10, 0) toward target 1 (inverted: a multiplier of 1 rests at the
    // default 0); size toward 0.5 on x and y of (2, 2, 2); tilt of 30 degrees about z toward 1.
    const Case cases[] = {
        {"visible: offset at rest, size and tilt at target", 1.0f, true, {5, 0, 0}, {1, 1, 2}, {0, 0, 30}},
        {"hidden: offset out, size and tilt at default", 0.0f, true, {5, 10, 0}, {0, 0, 2}, {0, 0, 0}},
        {"half way", 0.5f, true, {5, 5, 0}, {0.5f, 0.5f, 2}, {0, 0, 15}},
        {"moved over frames, not instantly", 0.0f, false, {5, 10, 0}, {0, 0, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        engine::GameObject& panel = Inactive("Panel");
        panel.transform().SetLocalPosition({5, 0, 0});
        auto& offset = EffectRig::AddFloat<EffectOffset>(panel, {{"ET-IsVisible", 1.0f}});
        offset.offset = {0, 10, 0};
        auto& size = EffectRig::AddFloat<EffectSize>(panel, {{"ET-IsVisible", 0.5f}});
        size.defaultScale = {2, 2, 2};
        size.applyScale = {true, true, false};
        size.settings.value()->defaultValue.SetConstant(0.0f);
        auto& tilt = EffectRig::AddFloat<EffectTilt>(panel, {{"ET-IsVisible", 1.0f}});
        tilt.eulerOffset = {0, 0, 30};
        panel.SetActive(true);
        // No event has been fired yet: activation alone must apply the default size of 0, or the
        // panel would show at full size until its first event.
        ExpectNear(panel.transform().localScale(), {0, 0, 2},
                   std::string(c.what) + ": size at its default at once");

        int done = 0;
        fx::FireEffect(
            panel, [&] { ++done; }, "ET-IsVisible", c.multiplier, c.instant);
        // Three effects answer, yet the callback is counted once for the whole fire. In the case
        // over frames the offset still has its way from 0 to 1 to go, so nothing may be reported
        // yet.
        EXPECT_EQ(done, c.instant ? 1 : 0) << c.what;
        // Even an instant change needs one frame, because the pose is written in the late update.
        // The moving case needs four frames at one unit a second; the other four show that the
        // completion is not repeated.
        rig.Frames(c.instant ? 1 : 8);
        EXPECT_EQ(done, 1) << c.what << ": completes once every value arrived";
        ExpectNear(panel.transform().localPosition(), c.position, std::string(c.what) + ": position");
        ExpectNear(panel.transform().localScale(), c.scale, std::string(c.what) + ": scale");
        ExpectNear(panel.transform().localEulerAngles(), c.euler, std::string(c.what) + ": rotation");
    }
}

// With the inverted multiplier, 0 sends the offset from rest toward its full (0, 8, 0). After two
// frames the value is 0.5 and the panel stands at 4.
TEST(EffectTransformKinds, AnOffsetMovesStepByStepAndLeavesThePoseWhenDestroyed) {
    EffectRig rig;
    engine::GameObject& panel = Inactive("Panel");
    auto& offset = EffectRig::AddFloat<EffectOffset>(panel, {{"ET-IsVisible", 1.0f}});
    offset.offset = {0, 8, 0};
    panel.SetActive(true);
    fx::FireEffect(panel, "ET-IsVisible", 0.0f);
    rig.Frames(2);  // one unit per second, a quarter second a frame
    ExpectNear(panel.transform().localPosition(), {0, 4, 0}, "half way after half a second");
    // Just the component is destroyed; the panel lives on and must return to its own position
    // within the next frame.
    engine::Destroy(&offset);
    rig.Frames(1);
    ExpectNear(panel.transform().localPosition(), {0, 0, 0}, "its contribution is gone");
}

TEST(EffectCanvasGroupKind, FadesItsGroupByTheMultiplierAndCompletesOnArrival) {
    struct Case {
        const char* what;
        float multiplier;
        bool instant;
        float alpha;
        int framesToDone;
    };
    // Default 1, reaction target 0, moving 2 per second (half a unit a frame).
    const Case cases[] = {
        {"full fade", 1.0f, false, 0.0f, 2},
        {"half fade", 0.5f, false, 0.5f, 1},
        {"instant", 1.0f, true, 0.0f, 0},
        {"already there", 0.0f, false, 1.0f, 0},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        engine::GameObject& panel = Inactive("Panel");
        auto* effect = panel.AddComponent<EffectCanvasGroup>();
        EffectCanvasGroupSettings& s = effect->settings.SetConstant();
        s.defaultAlpha = 1.0f;
        s.alphaSpeed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
        s.alphaSpeed.moveSpeed.SetConstant(2.0f);
        EffectFloatReaction& reaction = s.reactions.emplace_back();
        reaction.eventType = EffectEventType::GetEventTypeByName("ET-Disappearing");
        reaction.target.SetConstant(0.0f);
        panel.SetActive(true);
        // The test adds no canvas group, so finding one shows that the effect made it, and it must
        // already carry the default alpha.
        auto* group = panel.GetComponent<engine::CanvasGroup>();
        ASSERT_NE(group, nullptr) << "added to the object";
        EXPECT_FLOAT_EQ(group->alpha, 1.0f);

        int done = 0;
        fx::FireEffect(
            panel, [&] { ++done; }, "ET-Disappearing", c.multiplier, c.instant);
        // With 0 frames the loop is skipped, and the check after it then demands that the
        // completion came inside the fire call.
        for (int frame = 0; frame < c.framesToDone; ++frame) {
            EXPECT_EQ(done, 0) << c.what << ": still fading at frame " << frame;
            rig.Frames(1);
        }
        EXPECT_EQ(done, 1) << c.what;
        EXPECT_FLOAT_EQ(group->alpha, c.alpha) << c.what;
    }
}

// The two effects use their value differently. The layout width blends from its base to the
// target, 100 + (200 - 100) × value, while the rectangle multiplies its base by the value, which
// rests at 1 and reaches 2.
TEST(EffectLayoutKinds, LayoutSizesAndRectangleSizesFollowTheValue) {
    EffectRig rig;
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* row = engine::GameObject::Create("Row", &canvas->transform());
    row->SetActive(false);
    row->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 50});
    auto* element = row->AddComponent<engine::LayoutElement>();
    // These are the base sizes, set before activation so that the effect starts from them.
    element->preferredWidth = 100;
    element->minHeight = 20;
    auto& grow = EffectRig::AddFloat<EffectLayoutElement>(*row, {{"ET-Press", 1.0f}});
    grow.preferredWidth.SetFloat(200);
    auto& stretch = EffectRig::AddFloat<EffectRectTransform>(*row, {{"ET-Press", 2.0f}});
    stretch.settings.value()->defaultValue.SetConstant(1.0f);
    stretch.applySize = {true, false};
    row->SetActive(true);
    EXPECT_FLOAT_EQ(element->preferredWidth, 100.0f) << "at the default value 0 the base size";

    // The second fire must still work from the base of 100: at multiplier 1 the width is 200, not
    // something built on the 150 of the first. No frame runs in between, so the sizes are written
    // inside the call.
    for (float multiplier : {0.5f, 1.0f}) {
        fx::FireEffect(*row, "ET-Press", multiplier, true);
        EXPECT_FLOAT_EQ(element->preferredWidth, 100.0f + 100.0f * multiplier) << multiplier;
        EXPECT_FLOAT_EQ(element->minHeight, 20.0f) << "a size not in use is left alone";
        const engine::Vector2 size = row->GetComponent<engine::RectTransform>()->sizeDelta();
        EXPECT_FLOAT_EQ(size.x, 100.0f * (1.0f + multiplier)) << multiplier;
        EXPECT_FLOAT_EQ(size.y, 50.0f) << "an axis not enabled keeps its size";
    }
}
