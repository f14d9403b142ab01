// Swaying and wobbling scenery rests while it is out of the view, and shows on its return as if
// it had moved all along: twins, one kept in view throughout and one out of it for a while,
// look alike once both are in view.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/scenery/ConstantWiggle.h"
#include "game/scenery/WobbleOnTrigger.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kStep = 1.0f / 50.0f;

// The view as the rig reports it: `halfWidth` either side of `centre` at depth 0, wider
// further away as seen from z = -20.
class StandingView final : public engine::Component, public IWorldView {
public:
    float centre = 0.0f;
    float halfWidth = 20.0f;
    float Left(float z) override { return centre - halfWidth * (z + 20.0f) / 20.0f; }
    float Right(float z) override { return centre + halfWidth * (z + 20.0f) / 20.0f; }
};

class OffscreenRestTest : public ::testing::Test {
protected:
    OffscreenRestTest() {
        engine::Time::SetFixedDeltaTime(kStep);
        engine::GameObject* rig = engine::GameObject::Create("view");
        view = rig->AddComponent<StandingView>();
        auto* world = engine::GameObject::Create("world")->AddComponent<WorldProgressionController>();
        world->viewObject = engine::Ref<engine::GameObject>(rig);
        world->CheckSetup();
    }

    WobbleOnTrigger& Grass(float x) {
        engine::GameObject* sprite = engine::GameObject::Create("grass");
        sprite->transform().SetPosition({x, 0.0f, 0.0f});
        sprite->SetActive(false);
        auto* wobble = sprite->AddComponent<WobbleOnTrigger>();
        for (auto* value : {&wobble->wobble.frequency, &wobble->wobble.strength}) {
            value->useConstant = false;
            value->speed->lerpSpeed.SetConstant(2.5f);
        }
        sprite->SetActive(true);
        // As the rider leaves it: shaking, to settle towards its idle (still) wobble.
        wobble->wobble.frequency.value = 22.0f;
        wobble->wobble.strength.value = 0.1f;
        return *wobble;
    }

    ConstantWiggle& Tree(float x) {
        engine::GameObject* object = engine::GameObject::Create("tree");
        object->transform().SetPosition({x, 0.0f, 0.0f});
        object->SetActive(false);
        auto* wiggle = object->AddComponent<ConstantWiggle>();
        wiggle->wiggle.frequency.value = 2.4f;
        wiggle->wiggle.strength.value = 4.0f;
        wiggle->frequencyPerWeatherIntensity.AddKey(0.0f, 1.0f);
        wiggle->strengthPerWeatherIntensity.AddKey(0.0f, 1.0f);
        object->SetActive(true);
        wiggle->wiggle.x = 0.5f;  // twins sway in step
        return *wiggle;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kStep);
    }

    engine::Runtime runtime;
    StandingView* view = nullptr;
};

TEST_F(OffscreenRestTest, SettlingGrassOutOfSightWaitsAndCatchesUpExactly) {
    WobbleOnTrigger& seen = Grass(0.0f);
    WobbleOnTrigger& away = Grass(300.0f);
    Frames(8);  // each asks the view every eighth step
    const engine::Vector3 restingScale = away.transform().localScale();
    Frames(120);
    EXPECT_NE(seen.transform().localScale(), restingScale) << "the one in view wobbles";
    EXPECT_EQ(away.transform().localScale(), restingScale) << "the one out of view rests";

    view->centre = 150.0f;  // both in view now
    view->halfWidth = 200.0f;
    Frames(16);
    EXPECT_EQ(away.wobble.strength.value, seen.wobble.strength.value);
    EXPECT_EQ(away.wobble.x, seen.wobble.x);
    EXPECT_EQ(away.transform().localScale(), seen.transform().localScale());
}

TEST_F(OffscreenRestTest, SettledGrassRestsForGoodInViewAndOut) {
    // A lerp towards 0 never quite gets there: the wobble has to be put at rest once nobody can
    // see it, or brushed grass is stepped until its piece goes back to the pool.
    WobbleOnTrigger& seen = Grass(0.0f);
    WobbleOnTrigger& away = Grass(300.0f);
    Frames(400);  // eight seconds after the rider left
    for (WobbleOnTrigger* grass : {&seen, &away}) {
        EXPECT_TRUE(grass->frameCallinsSuspended());
        EXPECT_EQ(grass->wobble.strength.value, 0.0f);
        EXPECT_EQ(grass->transform().localScale(), grass->defaultScale);
    }
}

TEST_F(OffscreenRestTest, AWiggleOutOfSightPicksUpItsSwayFromTheTimeGoneBy) {
    ConstantWiggle& seen = Tree(0.0f);
    ConstantWiggle& away = Tree(300.0f);
    Frames(8);
    const float restingAngle = away.transform().localEulerAngles().z;
    Frames(200);
    EXPECT_EQ(away.transform().localEulerAngles().z, restingAngle) << "the one out of view rests";
    EXPECT_TRUE(away.frameCallinsSuspended()) << "and costs its frames no call";
    EXPECT_FALSE(seen.frameCallinsSuspended());

    view->centre = 150.0f;
    view->halfWidth = 200.0f;
    Frames(16);
    // A sum of frame steps against one step over the same time: equal but for rounding.
    EXPECT_NEAR(away.wiggle.x, seen.wiggle.x, 2e-3f);
    EXPECT_NEAR(away.wiggle.value, seen.wiggle.value, 1e-2f);
    EXPECT_FALSE(away.frameCallinsSuspended());
}

TEST_F(OffscreenRestTest, AWigglePooledWhileRestingSwaysAgainWhenBackInView) {
    // A pooled tree goes back to its pool wherever it rests, and comes out somewhere else.
    ConstantWiggle& tree = Tree(300.0f);
    Frames(16);
    ASSERT_TRUE(tree.frameCallinsSuspended());
    tree.gameObject().SetActive(false);
    Frames(8);
    tree.transform().SetPosition({0.0f, 0.0f, 0.0f});
    tree.gameObject().SetActive(true);
    const float angle = tree.transform().localEulerAngles().z;
    Frames(2);
    EXPECT_FALSE(tree.frameCallinsSuspended());
    EXPECT_NE(tree.transform().localEulerAngles().z, angle) << "it sways again at once";
}

}  // namespace
