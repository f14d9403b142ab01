/*
 * Checks when the callback passed to a fire runs: after the motion it started has ended, at once
 * when there is nothing to wait for, and once per caller even if the effect is fired again or
 * destroyed. The float effects come from the rig and move one unit a second, so a frame of 0.25 s
 * covers 0.25 units and each expected frame count follows from the distance left. The last test
 * uses an effect that never ends, whose caller is released only when the object goes.
 */
#include "engine/core/Transform.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "tests/modules/objecteffects/EffectRig.h"

#include <gtest/gtest.h>

using namespace effecttests;

// The multiplier scales the target and with it the time: target 1 at 0.25 a frame takes four
// frames, while multiplier 0.5 gives target 0.5 and two frames. Either instant flag, on the fire
// or on the reaction, skips the motion but still ends at the scaled value.
TEST(EffectCompletion, WaitsForTheMotionScaledByTheMultiplierUnlessApplyingInstantly) {
    struct Case {
        const char* what;
        float multiplier;
        bool instant;
        bool reactionInstant;
        int framesUntilDone;  // 0: before the fire returns
        float value;
    } cases[] = {
        {"full", 1.0f, false, false, 4, 1.0f},
        {"half", 0.5f, false, false, 2, 0.5f},
        {"fired instant", 1.0f, true, false, 0, 1.0f},
        {"instant reaction", 0.5f, false, true, 0, 0.5f},
        {"multiplier 0: already there", 0.0f, false, false, 0, 0.0f},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        EffectFloat& effect = EffectRig::MakeFloat("Panel", {{"ET-Appearing", 1.0f, c.reactionInstant}});
        int done = 0;
        fx::FireEffect(
            effect.gameObject(), [&] { ++done; }, "ET-Appearing", c.multiplier, c.instant);
        for (int frame = 1; frame <= 6; ++frame) {
            // Checked before the frame is run, so frame - 1 frames have passed. For "full" the
            // callback is outstanding at frames 1 to 4 and has run at frame 5. Going on to frame 6
            // would catch a second call.
            EXPECT_EQ(done, frame > c.framesUntilDone ? 1 : 0) << c.what << " before frame " << frame;
            rig.Frames(1);
        }
        EXPECT_EQ(done, 1) << c.what;
        EXPECT_FLOAT_EQ(effect.value.value, c.value) << c.what;
    }
}

// Each case fires once, runs two frames, does `then`, and counts the frames until the last caller
// is released.
TEST(EffectCompletion, EachCallerIsReleasedExactlyOnce) {
    enum class Then { nothing, fireAgain, destroyObject, destroyEffect };
    struct Case {
        const char* what;
        std::vector<Reaction> reactions;
        bool excludeCallback;
        Then then;  // half a second after the first fire
        // Whether the first caller has been released right after `then`, before another frame
        // runs.
        int firstReleasedAtOnce;
        // For the two reactions, the instant one puts the value at 0.5 and the other moves it on
        // to 1.5, which takes four frames; two have run before `then`, so two remain. Fired again,
        // the value stands at 0.5 of 1, which also leaves two.
        int framesUntilLastReleased;  // after `then`; the last caller is the second one if fired again
    } cases[] = {
        {"two reactions: released by the last, not by the instant first",
         {{"ET-Appearing", 0.5f, true}, {"ET-Appearing", 1.5f}},
         false,
         Then::nothing,
         0,
         2},
        {"fired again: the first is superseded", {{"ET-Appearing", 1.0f}}, false, Then::fireAgain, 1, 2},
        {"object destroyed mid-way", {{"ET-Appearing", 1.0f}}, false, Then::destroyObject, 0, 1},
        {"effect destroyed mid-way", {{"ET-Appearing", 1.0f}}, false, Then::destroyEffect, 0, 1},
        {"excluded from waiting", {{"ET-Appearing", 1.0f}}, true, Then::nothing, 1, 0},
        {"an event nothing answers", {{"ET-Press", 1.0f}}, false, Then::nothing, 1, 0},
    };
    for (const Case& c : cases) {
        EffectRig rig;
        EffectFloat& effect = EffectRig::MakeFloat("Panel", c.reactions, c.excludeCallback);
        engine::GameObject& object = effect.gameObject();
        // Another effect that stays, so the wait cannot end with the object's last hook.
        object.SetActive(false);
        EffectRig::AddFloat(object, {{"ET-Press", 1.0f}});
        object.SetActive(true);

        int first = 0, second = 0;
        fx::FireEffect(
            object, [&] { ++first; }, "ET-Appearing");
        // Only the cases with no frames to wait are released by the fire itself. "Fired again"
        // also has firstReleasedAtOnce set, but there it is the second fire that releases the
        // first caller.
        EXPECT_EQ(first, c.framesUntilLastReleased == 0 && c.firstReleasedAtOnce ? 1 : 0)
            << c.what << " at the fire";
        rig.Frames(2);
        switch (c.then) {
            case Then::fireAgain:
                fx::FireEffect(
                    object, [&] { ++second; }, "ET-Appearing");
                break;
            case Then::destroyObject:
                // Destroying doesn't release the caller on the spot; that is expected within the
                // next frame. `object` and `effect` are not used after this.
                engine::Destroy(&object);
                break;
            case Then::destroyEffect:
                engine::Destroy(&effect);
                break;
            case Then::nothing:
                break;
        }
        EXPECT_EQ(first, c.firstReleasedAtOnce) << c.what;
        int& last = c.then == Then::fireAgain ? second : first;
        for (int frame = 1; frame <= 6; ++frame) {
            rig.Frames(1);
            // Going on past the release shows that the callback isn't run again.
            EXPECT_EQ(last, frame >= c.framesUntilLastReleased ? 1 : 0) << c.what << " after frame " << frame;
        }
        EXPECT_EQ(first, 1) << c.what << ": exactly once";
        if (c.then != Then::fireAgain) {
            EXPECT_EQ(second, 0);
        }
    }
}

namespace {
// An effect that holds whoever fires at it until it is gone (a kind of a later issue with a
// reaction that never reports its end).
class Holding : public EffectBehaviourBase {
public:
    // Answers each event with 1 and never reports an end, so a caller stays waiting. It takes no
    // notice of the event, the multiplier or the instant flag.
    int TriggerEffects(EffectEventType*, EffectHit, float, bool) override { return 1; }
};
}  // namespace

// This is the object's only effect, so nothing but the object's destruction can end the wait.
TEST(EffectCompletion, AWaitOnAnEffectThatNeverEndsIsReleasedWhenTheObjectGoes) {
    EffectRig rig;
    auto* object = engine::GameObject::Create("Holder");
    object->AddComponent<Holding>();
    int done = 0;
    fx::FireEffect(
        *object, [&] { ++done; }, "ET-Press");
    rig.Frames(2);
    EXPECT_EQ(done, 0);
    engine::Destroy(object);
    rig.Frames(2);
    EXPECT_EQ(done, 1);
}
