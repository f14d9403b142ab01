/*
 * Steps three kinds of self-driven value by hand: one pulled to a target by acceleration and drag,
 * one swinging on a sine, and one wandering between random targets. Update gets its time step as
 * an argument, so no runtime is needed and the results can be worked out on paper.
 */
#include "engine/math/Random.h"
#include "modules/dynamicvariables/AcceleratedValue.h"
#include "modules/dynamicvariables/MorphingValue.h"
#include "modules/dynamicvariables/SinusValue.h"

#include <gtest/gtest.h>

#include <memory>

#include <cmath>

using namespace WispModules::DynamicVariables;

namespace {
AcceleratedSettings Settings(float acceleration, float drag, float linearDrag = 0.0f,
                             float linearSpeed = 0.0f) {
    AcceleratedSettings s;
    s.acceleration.SetConstant(acceleration);
    s.drag.SetConstant(drag);
    s.linearDrag.SetConstant(linearDrag);
    s.linearSpeed.SetConstant(linearSpeed);
    return s;
}
}  // namespace

TEST(AcceleratedValue, OneStepFollowsSpringDragAndLinearTerms) {
    AcceleratedValue v(0.0f, Settings(2.0f, 1.0f, 0.5f, 1.0f));
    v.SetTarget(10.0f);
    v.Update(0.5f);
    // speed: 0.5 × 10 × 2 = 10, × 0.1^0.5, minus 0.25 linear drag; value: 0.5 × speed + 0.5.
    const float speed = 10.0f * std::pow(0.1f, 0.5f) - 0.25f;
    // In numbers: 10 × 0.316 - 0.25 gives a speed of about 2.912, and the value is 1.456 + 0.5,
    // about 1.956.
    EXPECT_FLOAT_EQ(v.speed, speed);
    EXPECT_FLOAT_EQ(v.value, 0.5f * speed + 0.5f);
}

TEST(AcceleratedValue, OvershootEndsOnTheLimitAtRest) {
    AcceleratedValue v(0.0f, Settings(50.0f, 0.0f));
    v.SetMaximumLimit(5.0f);
    // Set directly, because SetTarget would clamp the 10 to the limit. By the formula of the test
    // above the speed becomes 0.5 × 10 × 50 = 250 and the value would reach 125, so the limit
    // catches it and the speed is dropped.
    v.target.SetConstant(10.0f);
    v.Update(0.5f);
    EXPECT_EQ(v.value, 5.0f);
    EXPECT_EQ(v.speed, 0.0f);

    v.SetTarget(20.0f);
    EXPECT_EQ(v.target.value(), 5.0f) << "targets are clamped to the limits too";
}

TEST(AcceleratedValue, RestsAtItsTargetAndResetMovesAConstantTarget) {
    AcceleratedValue v(3.0f, Settings(1.0f, 1.0f));
    EXPECT_TRUE(v.atTarget());
    v.Update(1.0f);
    EXPECT_EQ(v.value, 3.0f);

    v.SetMinimumLimit(1.0f);
    v.speed = 4.0f;
    v.ResetValue(-2.0f);
    EXPECT_EQ(v.value, 1.0f) << "the value is clamped";
    EXPECT_EQ(v.target.value(), -2.0f) << "the constant target takes the unclamped argument";
    EXPECT_EQ(v.speed, 0.0f);

    v.SetTarget(6.0f);
    v.SnapToTarget();
    EXPECT_TRUE(v.atTarget());
}

TEST(SinusValue, OscillatesAndHoldsStillWithNoStrength) {
    SinusValue held;
    held.value = 0.3f;
    held.Update(1.0f);
    EXPECT_EQ(held.value, 0.3f) << "strength held at 0 keeps the last output";

    SinusValue wave(std::make_shared<LerpMoveValue>(0.0f, 100.0f),
                    std::make_shared<LerpMoveValue>(0.0f, 100.0f));
    wave.frequency.SetTarget(2.0f);
    wave.strength.SetTarget(3.0f);
    // Frequency and strength may change by 100 × 0.25 = 25 in this step, so both reach their
    // targets before the wave is computed. The phase then advances by 2 × 0.25 = 0.5.
    wave.Update(0.25f);
    EXPECT_FLOAT_EQ(wave.x, 0.5f);
    EXPECT_FLOAT_EQ(wave.value, 3.0f * std::sin(0.5f));

    wave.strength.SetTarget(0.0f);
    wave.Update(0.25f);
    EXPECT_EQ(wave.value, 0.0f) << "reaching strength 0 zeroes the output";
    // Only the step in which the strength arrives at 0 writes the output. After that, a value set
    // from outside is left alone.
    wave.value = 0.7f;
    wave.Update(0.25f);
    EXPECT_EQ(wave.value, 0.7f);

    engine::Random::InitState(1);
    wave.RandomReset();
    EXPECT_GE(wave.x, 0.0f);
    // The upper bound is 2π, so the random phase lies within one full turn.
    EXPECT_LE(wave.x, 6.2831855f);
}

TEST(MorphingValue, WandersBetweenTargetsAndFollowsAShrunkRange) {
    engine::Random::InitState(9);
    MorphingValue morph;
    morph.randomTarget = RandomFloat(0.0f, 10.0f);
    morph.randomTime = RandomFloat(1.0f);
    morph.speed = LerpMoveValue(0.0f, 100.0f);
    // The first Update picks a target at once and leaves the full 1 on the timer, without taking
    // off its own 0.1. The speed allows 100 × 0.1 = 10, the width of the whole range, so the value
    // lands in the same call.
    morph.Update(0.1f);
    EXPECT_FLOAT_EQ(morph.timer, 1.0f);
    EXPECT_EQ(morph.value, morph.valueTarget);
    EXPECT_GE(morph.valueTarget, 0.0f);
    EXPECT_LE(morph.valueTarget, 10.0f);

    morph.value = 50.0f;
    morph.speed = LerpMoveValue(0.0f, 0.0f);
    morph.randomTarget = RandomFloat(20.0f, 30.0f);
    // Two steps of 0.5 use up the timer. With speed 0 the first changes nothing; the second
    // reaches the target change, where 50 is clamped to the top of 20 to 30.
    morph.Update(0.5f);
    EXPECT_EQ(morph.value, 50.0f) << "no change before the next target";
    morph.Update(0.5f);
    EXPECT_EQ(morph.value, 30.0f) << "pulled into the new range at the target change";
}
