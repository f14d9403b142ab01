/*
 * Checks the step rule behind the moving values, first alone on floats, vectors and rotations,
 * then inside the smoothed values that hold it by pointer. A step has a lerp speed, which covers a
 * fraction of the gap, and a move speed, which covers a fixed distance; the mode picks one or
 * both. A smoothed value adds a target, constant or bound to a variable, and nears it on each
 * Update.
 */
#include "engine/core/Runtime.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/SmoothValues.h"
#include "modules/dynamicvariables/ValueVariable.h"

#include <gtest/gtest.h>

#include <memory>

using namespace WispModules::DynamicVariables;

TEST(LerpMoveValue, ModesAndSpeedsTable) {
    struct Case {
        const char* name;
        LerpMoveMode mode;
        float lerpSpeed;
        float moveSpeed;
        float from, to, dt;
        // Lerp covers lerpSpeed × dt of the gap, held between 0 and 1; move covers moveSpeed × dt
        // and stops at the target. With both, 0 to 10 first lerps by 2 × 0.25 = 0.5 to 5, then
        // moves 4 × 0.25 = 1 to 6. The other order would give 1, then 5.5.
        float expected;
    } cases[] = {
        {"lerp covers dt x speed of the gap", LerpMoveMode::lerp, 2.0f, 100.0f, 0.0f, 10.0f, 0.25f, 5.0f},
        {"move steps linearly", LerpMoveMode::move, 2.0f, 4.0f, 0.0f, 10.0f, 0.25f, 1.0f},
        {"move steps down too", LerpMoveMode::move, 0.0f, 4.0f, 10.0f, 0.0f, 0.25f, 9.0f},
        {"move lands within a step", LerpMoveMode::move, 0.0f, 4.0f, 0.0f, 0.5f, 0.25f, 0.5f},
        {"both: lerp first, then move", LerpMoveMode::both, 2.0f, 4.0f, 0.0f, 10.0f, 0.25f, 6.0f},
        {"lerp factor at 1 lands", LerpMoveMode::lerp, 4.0f, 0.0f, 0.0f, 10.0f, 0.25f, 10.0f},
        {"lerp factor above 1 is clamped", LerpMoveMode::lerp, 40.0f, 0.0f, 0.0f, 10.0f, 0.25f, 10.0f},
        {"zero speeds do nothing", LerpMoveMode::both, 0.0f, 0.0f, 0.0f, 10.0f, 0.25f, 0.0f},
        {"negative speeds do nothing", LerpMoveMode::both, -1.0f, -1.0f, 0.0f, 10.0f, 0.25f, 0.0f},
        {"at the target already", LerpMoveMode::both, 2.0f, 4.0f, 3.0f, 3.0f, 0.25f, 3.0f},
    };
    for (const Case& c : cases) {
        LerpMoveValue step(c.lerpSpeed, c.moveSpeed);
        step.mode = c.mode;
        EXPECT_FLOAT_EQ(step.Move(c.from, c.to, c.dt), c.expected) << c.name;
    }
}

TEST(LerpMoveValue, VectorsMoveAsAWhole) {
    LerpMoveValue move(0.0f, 5.0f);
    // The way is 50 long, so 5 units are a tenth of it: (3, 4). Stepping each axis on its own
    // would give (5, 5).
    const engine::Vector2 moved = move.Move(engine::Vector2(0, 0), engine::Vector2(30, 40), 1.0f);
    EXPECT_FLOAT_EQ(moved.x, 3.0f);
    EXPECT_FLOAT_EQ(moved.y, 4.0f);
    // This gap is 3 long, less than the 5 allowed, so the result is the target itself and can be
    // compared exactly.
    EXPECT_EQ(move.Move(engine::Vector3(0, 0, 0), engine::Vector3(1, 2, 2), 1.0f), engine::Vector3(1, 2, 2));

    LerpMoveValue lerp(0.5f, 0.0f);
    EXPECT_EQ(lerp.Move(engine::Vector3(0), engine::Vector3(2, 4, 6), 1.0f), engine::Vector3(1, 2, 3));
}

TEST(LerpMoveValue, RotationsMoveInDegreesPerSecond) {
    LerpMoveValue move(0.0f, 45.0f);
    const engine::Quaternion from = engine::QuaternionIdentity();
    const engine::Quaternion to = engine::QuaternionEuler(0, 0, 90);
    const engine::Quaternion half = move.Move(from, to, 1.0f);
    EXPECT_NEAR(engine::EulerAngles(half).z, 45.0f, 1e-3f);
    // Two seconds allow 90 degrees but only 45 are left, so the turn must stop at the target and
    // not swing past it.
    const engine::Quaternion there = move.Move(half, to, 2.0f);
    EXPECT_GT(glm::dot(there, to), 0.999999f);

    LerpMoveValue lerp(0.5f, 0.0f);
    EXPECT_NEAR(engine::EulerAngles(lerp.Move(from, to, 1.0f)).z, 45.0f, 1e-3f);
}

TEST(LerpMoveValue, CopyTakesTheSpeedsWithTheirBindingButNotTheMode) {
    FloatVariable shared;
    shared.SetValue(3.0f);
    LerpMoveValue source;
    source.lerpSpeed.SetVariable(&shared);
    source.mode = LerpMoveMode::move;
    LerpMoveValue copy;
    copy.Copy(source);
    // Changed after the copy: reading 4 shows that the copy holds the binding and not the 3 it had
    // at that time.
    shared.SetValue(4.0f);
    EXPECT_EQ(copy.lerpSpeed.value(), 4.0f);
    EXPECT_EQ(copy.mode, LerpMoveMode::both);
}

TEST(SmoothValue, HeldUntilUseConstantIsCleared) {
    // A default-made value starts with useConstant on and ignores its target. One made from a
    // start value and a step moves straight away, as the next test shows.
    SmoothValue held;
    *held.speed = LerpMoveValue(0.0f, 1.0f);
    held.SetTarget(5.0f);
    held.Update(1.0f);
    EXPECT_EQ(held.value, 0.0f);
    held.useConstant = false;
    held.Update(1.0f);
    EXPECT_EQ(held.value, 1.0f);
}

TEST(SmoothValue, FollowsItsTargetAndABoundVariable) {
    engine::Runtime runtime;
    // Sets the frame's step to 0.25 s, which the negative step below falls back on: 4 × 0.25 = 1
    // takes the value from 2 to 3.
    runtime.Frame(0.25f);
    LerpMoveValue step(0.0f, 1.0f);
    SmoothValue smooth(2.0f, step);
    step.moveSpeed.SetConstant(4.0f);  // shared, not copied: the later change counts
    EXPECT_TRUE(smooth.atTarget());
    FloatVariable target;
    target.SetValue(10.0f);
    smooth.valueTarget.SetVariable(&target);
    smooth.Update(-1.0f);
    EXPECT_FLOAT_EQ(smooth.value, 3.0f) << "a negative step is the frame's step";
    smooth.SetTarget(3.0f);
    EXPECT_TRUE(smooth.atTarget());
    target.SetValue(20.0f);
    EXPECT_TRUE(smooth.atTarget()) << "setting the target detached it from the variable";
}

TEST(SmoothValues, VectorAndRotationFormsReachTheirTargets) {
    SmoothVector3 position(engine::Vector3(0), std::make_shared<LerpMoveValue>(0.0f, 1.0f));
    position.SetTarget({0, 3, 4});
    // The way to (0, 3, 4) is 5 long, so five steps of length 1 just cover it.
    for (int i = 0; i < 5; ++i) position.Update(1.0f);
    EXPECT_TRUE(position.atTarget());
    EXPECT_EQ(position.value, engine::Vector3(0, 3, 4));

    SmoothQuaternion rotation(engine::QuaternionIdentity(), std::make_shared<LerpMoveValue>(0.0f, 90.0f));
    rotation.SetTarget(engine::QuaternionEuler(0, 0, 120));
    // At 90 degrees a second, the first step leaves 30 of the 120 degrees for the second.
    rotation.Update(1.0f);
    EXPECT_FALSE(rotation.atTarget());
    rotation.Update(1.0f);
    EXPECT_TRUE(rotation.atTarget());

    SmoothVector2 copy;
    SmoothVector2 source(engine::Vector2(1, 1), std::make_shared<LerpMoveValue>(0.0f, 2.0f));
    copy.Copy(source);
    // Copy also lifts the hold that a default-made value starts with.
    EXPECT_FALSE(copy.useConstant);
    EXPECT_EQ(copy.target(), engine::Vector2(1, 1));
    EXPECT_EQ(copy.speed->moveSpeed.value(), 2.0f);
    EXPECT_NE(copy.speed, source.speed) << "Copy takes the speeds into its own step";
}
