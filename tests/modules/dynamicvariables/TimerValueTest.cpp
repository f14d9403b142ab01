/*
 * Tests a countdown timer that is driven by explicit Update steps and calls back when it runs out.
 * Run starts it with a duration, a callback and a loop flag, while speed scales the steps. The
 * cases cover looping, restarting from within the callback, and copying.
 */
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "modules/dynamicvariables/TimerValue.h"

#include <gtest/gtest.h>

using namespace WispModules::DynamicVariables;

TEST(TimerValue, ExpiryTable) {
    // Looping adds the duration back after expiry: 1 - 1.3 + 1 = 0.7. A step of 2.5 would still be
    // at -0.5 after that, and the timer is left at 0 with a single call. Four steps of 0.6 go 0.4,
    // 0.8 (call), 0.2, 0.6 (call). At speed 2 a step of 0.3 takes off 0.6.
    struct Case {
        const char* name;
        float duration;
        bool loop;
        float speed;
        std::vector<float> steps;
        int expectedCalls;
        float expectedLeft;
    } cases[] = {
        {"runs out", 1.0f, false, 1.0f, {0.4f, 0.4f, 0.4f}, 1, 0.0f},
        {"not yet", 1.0f, false, 1.0f, {0.4f, 0.4f}, 0, 0.2f},
        {"idle timers stay quiet", 1.0f, false, 1.0f, {2.0f, 2.0f}, 1, 0.0f},
        {"loop carries the overshoot", 1.0f, true, 1.0f, {1.3f}, 1, 0.7f},
        {"loop never fires twice per update", 1.0f, true, 1.0f, {2.5f}, 1, 0.0f},
        {"loop keeps running", 1.0f, true, 1.0f, {0.6f, 0.6f, 0.6f, 0.6f}, 2, 0.6f},
        {"speed scales elapsed time", 1.0f, false, 2.0f, {0.3f}, 0, 0.4f},
        {"negative duration is idle", -1.0f, false, 1.0f, {0.5f}, 0, -1.0f},
    };
    for (const Case& c : cases) {
        int calls = 0;
        TimerValue timer;
        timer.Run(
            c.duration, [&] { ++calls; }, c.loop);
        timer.speed = c.speed;
        for (float step : c.steps) timer.Update(step);
        EXPECT_EQ(calls, c.expectedCalls) << c.name;
        EXPECT_NEAR(timer.timer, c.expectedLeft, 1e-5f) << c.name;
    }
}

TEST(TimerValue, ZeroDurationCallsBackAtOnceAndStaysIdle) {
    int calls = 0;
    TimerValue timer(0.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timer.isRunning());
    timer.Update(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST(TimerValue, PercentIsTheRemainingFraction) {
    TimerValue timer;
    // A timer that was never run has no duration to divide by and reads 0.
    EXPECT_EQ(timer.percent(), 0.0f);
    timer.time.SetConstant(2.0f);
    timer.Run(nullptr);
    EXPECT_EQ(timer.percent(), 1.0f);
    timer.Update(0.5f);
    // 1.5 of 2 seconds are left, which is 0.75.
    EXPECT_FLOAT_EQ(timer.percent(), 0.75f);
    timer.Stop();
    EXPECT_FALSE(timer.isRunning());
}

TEST(TimerValue, ACallbackMayRunTheTimerAgain) {
    TimerValue timer;
    int first = 0;
    int second = 0;
    timer.Run(1.0f, [&] {
        ++first;
        // This replaces the callback that is currently executing, and the outer Update must not
        // stop the new run when control returns to it.
        timer.Run(0.5f, [&] { ++second; });
    });
    timer.Update(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(timer.isRunning());
    timer.Update(0.5f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(TimerValue, ANegativeStepIsTheFramesScaledStep) {
    engine::Runtime runtime;
    engine::Time::SetTimeScale(0.5f);
    runtime.Frame(0.2f);
    TimerValue timer(1.0f);
    // A negative argument makes the timer take the frame's step, here 0.2 * 0.5 = 0.1, leaving
    // 0.9.
    timer.Update(-1.0f);
    EXPECT_NEAR(timer.timer, 0.9f, 1e-6f);
}

TEST(TimerValue, CopyTakesTheSettingsAndIsStopped) {
    TimerValue source(3.0f, {}, true);
    source.speed = 2.0f;
    TimerValue copy;
    // The source is running at this point, but its countdown is not carried over.
    copy.Copy(source);
    EXPECT_EQ(copy.time.value(), 3.0f);
    EXPECT_EQ(copy.speed, 2.0f);
    EXPECT_TRUE(copy.loop);
    EXPECT_FALSE(copy.isRunning());
}
