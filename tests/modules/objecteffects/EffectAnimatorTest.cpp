// Animator parameters written by reactions, and the wait for a state to play through.

#include "engine/animation/Animator.h"
#include "modules/objecteffects/EffectAnimator.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

using namespace effecttests;

TEST(EffectAnimatorKind, SetsItsParameterByTheMultiplierAndWaitsForAStateToPlayThrough) {
    EffectRig rig;
    auto* door = engine::GameObject::Create("Door");
    door->SetActive(false);
    auto* animator = door->AddComponent<engine::Animator>();
    animator->states = {{"Open", 0.5f, false}};
    auto* effect = door->AddComponent<EffectAnimator>();
    EffectAnimatorReaction& reaction = effect->settings.SetConstant().reactions.emplace_back();
    reaction.eventType = EffectEventType::GetEventTypeByName("ET-IsVisible");
    reaction.parameter.parameterName = "open";
    reaction.parameter.valueFloat = 0.75f;
    door->SetActive(true);

    int done = 0;
    fx::FireEffect(
        *door, [&] { ++done; }, "ET-IsVisible", 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("open"), 0.75f) << "the value at a multiplier of 1";
    rig.Frames(1);
    EXPECT_EQ(done, 0) << "half way through the state";
    rig.Frames(1);
    EXPECT_EQ(done, 1) << "the state played through";

    // Fired once the state is over: it waits for the next state to start and finish.
    fx::FireEffect(
        *door, [&] { ++done; }, "ET-IsVisible", 0.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("open"), 0.25f) << "the opposite at 0";
    rig.Frames(3);
    EXPECT_EQ(done, 1) << "no new state yet";
    animator->Play("Open");
    rig.Frames(2);
    EXPECT_EQ(done, 2);

    animator->Play("Open");
    fx::FireEffect(
        *door, [&] { ++done; }, "ET-IsVisible", 1.0f, true);
    EXPECT_EQ(done, 3) << "instant: done at once";
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f) << "the state jumped to its end";

    // Nothing to play through: nobody is kept waiting.
    animator->states.clear();
    fx::FireEffect(
        *door, [&] { ++done; }, "ET-IsVisible", 1.0f);
    EXPECT_EQ(done, 4);
}
