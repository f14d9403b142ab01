/*
 * Checks how many fixed steps a frame runs for the time it is given. Each test drives
 * runtime.Frame with chosen seconds while a StepCounter tallies its call-ins, and the settings go
 * through the static Time functions once a Runtime exists. Scaled time decides the steps, whereas
 * Update runs once a frame regardless.
 */
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct StepCounter : Component {
    int fixedSteps = 0;
    int updates = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        // Inside a fixed update, deltaTime is expected to read as the fixed step, not as the
        // frame's length.
        fixedDelta = Time::deltaTime();
    }
    void Update() override { ++updates; }
};

TEST(FixedStep, CountsFollowTheScaledTime) {
    struct Case {
        float timeScale, fixedDeltaTime, frameSeconds;
        int frames, expectedSteps;
    };
    // Expected steps are frames * frameSeconds * timeScale / fixedDeltaTime: the second row gives
    // 60 * 1/60 * 0.5 / 0.02 = 25.
    const Case cases[] = {
        {1.0f, 0.02f, 1.0f / 60, 60, 50},  // one second
        {0.5f, 0.02f, 1.0f / 60, 60, 25},
        {0.0f, 0.02f, 1.0f / 60, 60, 0},         // none while the world stands still
        {1.0f, 1.0f / 60, 1.0f / 60, 600, 600},  // equal step and frame: exactly one each, no drift
        {2.0f, 0.02f, 0.01f, 100, 100},
    };
    for (const auto& c : cases) {
        // A new runtime for each case, since the clocks checked below are expected to count from
        // zero.
        Runtime runtime;
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedDeltaTime);
        auto* counter = GameObject::Create("counter")->AddComponent<StepCounter>();
        for (int i = 0; i < c.frames; ++i) runtime.Frame(c.frameSeconds);
        EXPECT_EQ(counter->fixedSteps, c.expectedSteps)
            << "scale " << c.timeScale << " step " << c.fixedDeltaTime;
        EXPECT_EQ(counter->updates, c.frames) << "every frame updates, whatever the scale";
        // At scale 0 no FixedUpdate ran, so fixedDelta still holds its initial 0 and there is
        // nothing to compare.
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter->fixedDelta, c.fixedDeltaTime);
        }
        EXPECT_NEAR(Time::time(), c.frames * c.frameSeconds * c.timeScale, 1e-3);
        EXPECT_NEAR(Time::unscaledTime(), c.frames * c.frameSeconds, 1e-3);
    }
}

TEST(FixedStep, ALongFrameIsCappedAndItsBacklogDropped) {
    Runtime runtime;
    Time::SetFixedDeltaTime(0.02f);
    Time::SetMaximumFixedStepsPerFrame(8);
    auto* counter = GameObject::Create("counter")->AddComponent<StepCounter>();
    runtime.Frame(0.3f);  // 15 steps due
    // The other 7 steps, 0.14 s of time, are discarded rather than carried into the next frame.
    EXPECT_EQ(counter->fixedSteps, 8);
    runtime.Frame(0.02f);
    EXPECT_EQ(counter->fixedSteps, 9) << "no catching up on what was dropped";

    runtime.Frame(5.0f);  // a stall: the frame time itself is capped too
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    // Even after the cap the frame is worth at least 8 steps, so the step limit applies again: 9 +
    // 8 = 17.
    EXPECT_EQ(counter->fixedSteps, 17);
}

TEST(FixedStep, ScaleSetInsideAFrameAppliesFromTheNextOne) {
    Runtime runtime;
    Time::SetFixedDeltaTime(0.02f);
    auto* counter = GameObject::Create("counter")->AddComponent<StepCounter>();
    runtime.Frame(0.02f);
    Time::SetTimeScale(0);
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    EXPECT_EQ(counter->fixedSteps, 1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    Time::SetTimeScale(-3);  // clamped to 0
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1);
    runtime.Frame(0.02f);
    // One step more, not three: the two frames at scale 0 left no backlog.
    EXPECT_EQ(counter->fixedSteps, 2);
}

}  // namespace
}  // namespace engine
