/*
 * Checks the values that animation curves and color gradients yield at given times. Curves are
 * tested from the simplest case up: no key, one key, Hermite segments, steps, then times outside
 * the keys and keys stored out of order. Gradients are tested for their default and for both
 * modes, with color and alpha keys placed at different times so that a mix-up between the two
 * lists would show.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(AnimationCurve, EmptyAndSingleKey) {
    // Without keys the value is 0; a lone key gives its value at any time on either side.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
    EXPECT_EQ(AnimationCurve({Keyframe{1, 7}}).Evaluate(-5), 7);
    EXPECT_EQ(AnimationCurve({Keyframe{1, 7}}).Evaluate(5), 7);
}

TEST(AnimationCurve, FactoriesAndHermiteTangents) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    // The line rises 4 over 2 units of time, a slope of 2.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 4);  // clamped after the end
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 2.5f).Evaluate(0.7f), 2.5f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3

    // Tangents are slopes per unit of time: over an interval of 2 the out tangent of 1 is a
    // Hermite m0 of 2. At s = 0.5: 0.125 * m0 = 0.25.
    const AnimationCurve bump({Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 0, 0}});
    EXPECT_FLOAT_EQ(bump.Evaluate(1), 0.25f);
    // A key between others: the curve passes through every key.
    const AnimationCurve three({Keyframe{0, 0}, Keyframe{1, 5, 3, -2}, Keyframe{3, 1}});
    EXPECT_FLOAT_EQ(three.Evaluate(1), 5);
    // The in tangent of 3 bends the end of the segment. At 0.5 the value is 2.5 - 0.375 = 2.125,
    // and at 0.9 it is 4.86 - 0.243 = 4.617.
    EXPECT_GT(three.Evaluate(0.9f), three.Evaluate(0.5f));
}

TEST(AnimationCurve, InfiniteTangentIsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The left key's value holds right up to the next key and changes exactly on it. Blending with
    // an infinite slope would give infinities or NaN instead.
    const AnimationCurve step({Keyframe{0, 1, 0, inf}, Keyframe{1, 3, 0, 0}});
    EXPECT_EQ(step.Evaluate(0.5f), 1);
    EXPECT_EQ(step.Evaluate(0.999f), 1);
    EXPECT_EQ(step.Evaluate(1), 3);
    // An infinite in tangent on the right key does the same, so one side is enough to make the
    // step.
    const AnimationCurve stepIn({Keyframe{0, 1}, Keyframe{1, 3, inf, 0}});
    EXPECT_EQ(stepIn.Evaluate(0.5f), 1);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    AnimationCurve curve = AnimationCurve::Linear(1, 0, 3, 2);  // value = time - 1 on [1, 3]
    struct Case {
        WrapMode mode;
        float time, expected;
    };
    // The keys span 2 units from time 1. Looping takes 3.5 to 1.5, value 0.5; ping-pong mirrors
    // 3.5 at the end to 2.5, value 1.5, and 5.5 comes round to 1.5 again, value 0.5.
    const Case after[] = {{WrapMode::clamp, 10, 2},
                          {WrapMode::loop, 3.5f, 0.5f},
                          {WrapMode::loop, 6, 1},
                          {WrapMode::pingPong, 3.5f, 1.5f},
                          {WrapMode::pingPong, 5.5f, 0.5f}};
    for (const auto& c : after) {
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5)
            << "post " << static_cast<int>(c.mode) << " " << c.time;
    }
    // Before the first key, looping enters from the end: 0.5 becomes 2.5, value 1.5. Ping-pong
    // mirrors it to 1.5, value 0.5.
    const Case before[] = {
        {WrapMode::clamp, -4, 0}, {WrapMode::loop, 0.5f, 1.5f}, {WrapMode::pingPong, 0.5f, 0.5f}};
    for (const auto& c : before) {
        curve.preWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5)
            << "pre " << static_cast<int>(c.mode) << " " << c.time;
    }
}

TEST(AnimationCurve, KeysAuthoredOutOfOrderStillEvaluate) {
    // The later key is stored first. Read in time order the curve is a line from 0 to 4 over 2
    // units, so time 1 gives 2.
    AnimationCurve curve({Keyframe{2, 4, 2, 2}, Keyframe{0, 0, 2, 2}});
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 2);
    // Returns the index at which the new key landed.
    EXPECT_EQ(curve.AddKey(1, 9), 1);
    EXPECT_EQ(curve.keys[1].value, 9);  // AddKey inserts in time order
    curve.SortKeys();
    EXPECT_EQ(curve.keys.front().time, 0);
}

TEST(Gradient, DefaultsToOpaqueWhite) {
    EXPECT_EQ(Gradient().Evaluate(0.4f), Color(1, 1, 1, 1));
}

TEST(Gradient, BlendAndFixedModes) {
    Gradient g;
    // Color and alpha have separate key times. At 0.4, blend is halfway between red and blue but
    // 0.4 of the way from opaque to clear, so alpha is 0.6; fixed takes blue from the key at 0.6
    // and alpha 0 from the key at 1.
    g.colorKeys = {{Color(1, 0, 0, 1), 0.2f}, {Color(0, 0, 1, 1), 0.6f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    struct Case {
        GradientMode mode;
        float time;
        Color expected;
    };
    const Case cases[] = {
        {GradientMode::blend, 0.0f, Color(1, 0, 0, 1)},  // clamped before the first key
        {GradientMode::blend, 0.4f, Color(0.5f, 0, 0.5f, 0.6f)},
        {GradientMode::blend, 1.0f, Color(0, 0, 1, 0)},     // clamped after the last key
        {GradientMode::fixed, 0.4f, Color(0, 0, 1, 0)},     // the next key's value
        {GradientMode::fixed, 0.2f, Color(1, 0, 0, 0.0f)},  // exactly at a key: that key
        {GradientMode::fixed, 0.1f, Color(1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        g.mode = c.mode;
        const Color got = g.Evaluate(c.time);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], c.expected[i], 1e-5)
                << "mode " << static_cast<int>(c.mode) << " t " << c.time << " ch " << i;
    }
}

}  // namespace
}  // namespace engine
