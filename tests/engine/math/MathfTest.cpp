/*
 * Checks the scalar helpers, then the vector and rotation ones, against values that can be worked
 * out by hand. Most cases sit where such functions tend to break: angles across the 0/360 seam,
 * steps larger than the distance left, equal interpolation ends, vectors without length and a time
 * step of zero.
 */
#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct AngleCase {
    float a, b, expected;
};

TEST(Mathf, DeltaAngleTakesTheShortWayRound) {
    // Results lie above -180 and up to 180, so a half turn comes out as +180 whichever way it is
    // asked for. Full turns drop out: 720 to 30 is 30.
    const AngleCase cases[] = {{0, 90, 90},    {350, 10, 20}, {10, 350, -20}, {0, 180, 180},
                               {0, -180, 180}, {720, 30, 30}, {-30, 30, 60}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.expected) << c.a << " -> " << c.b;
}

TEST(Mathf, AngleStepsWrapAndNeverOvershoot) {
    // From 350 to 10 the short way is +20. A step of 5 gives 355, while a step of 50 passes the
    // target and returns it.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
    // The result is not wrapped: half of +20 on top of 350 is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 2, 5), 2);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, -2, 0.5f), 0.5f);
}

TEST(Mathf, WrappingAndClampedInterpolation) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
    // Goes up to 3 and back down: 4 is one past the top, giving 2, and 7 is one into the next
    // round of 6, giving 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends leave nothing to divide by, so the answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // A half goes to the even neighbor, so 2.5 gives 2, not 3.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndRespectsMaxSpeed) {
    // The velocity is passed by reference and updated by each call; it has to be kept from frame
    // to frame for the motion to stay smooth.
    float value = 0, velocity = 0;
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::kInfinity, 1.0f / 60);
        highest = std::max(highest, value);
    }
    EXPECT_NEAR(value, 10, 1e-3);
    EXPECT_LE(highest, 10.0f);

    float limited = 0, limitedVelocity = 0;
    for (int i = 0; i < 60; ++i)
        limited = Mathf::SmoothDamp(limited, 100, limitedVelocity, 0.1f, 5, 1.0f / 60);
    EXPECT_LE(limited, 5.0f + 1e-3f);  // one second at 5 units per second

    float still = 3, stillVelocity = 2;
    // With no time passed, both the value and the velocity stay as they were, without dividing by
    // the zero step.
    EXPECT_EQ(Mathf::SmoothDamp(still, 10, stillVelocity, 0.3f, 10, 0), 3);
    EXPECT_EQ(stillVelocity, 2);
}

TEST(VectorMath, DirectionsAndAngles) {
    // A vector this short has no reliable direction, so it becomes zero instead of being blown up
    // to length one.
    EXPECT_EQ(Normalized(Vector2(0.000001f, 0)), Vector2(0, 0));
    EXPECT_EQ(Normalized(Vector3(0, 0, 0)), Vector3(0));
    EXPECT_FLOAT_EQ(Normalized(Vector2(3, 4)).y, 0.8f);
    EXPECT_FLOAT_EQ(SignedAngle(Vector2(1, 0), Vector2(0, 1)), 90);
    EXPECT_FLOAT_EQ(SignedAngle(Vector2(1, 0), Vector2(0, -1)), -90);
    EXPECT_FLOAT_EQ(Angle(Vector2(1, 0), Vector2(-1, 0)), 180);
    EXPECT_EQ(Angle(Vector2(0, 0), Vector2(1, 0)), 0);
    // Turning x to y is +90 about +z; seen about -z the sign flips.
    EXPECT_FLOAT_EQ(SignedAngle(Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, -1)), -90);
    EXPECT_EQ(Perpendicular(Vector2(1, 2)), Vector2(-2, 1));
    EXPECT_FLOAT_EQ(glm::length(ClampMagnitude(Vector2(30, 40), 5)), 5);
    EXPECT_EQ(ClampMagnitude(Vector2(3, 0), 5), Vector2(3, 0));
    EXPECT_EQ(MoveTowards(Vector2(0, 0), Vector2(3, 4), 10), Vector2(3, 4));
    // The distance is 5, so one unit covers a fifth of the way.
    const Vector2 step = MoveTowards(Vector2(0, 0), Vector2(3, 4), 1);
    EXPECT_FLOAT_EQ(step.x, 0.6f);
    EXPECT_FLOAT_EQ(step.y, 0.8f);
}

TEST(VectorMath, RotationsTurnTheShortWayAndStopAtTheTarget) {
    const Quaternion a = QuaternionAngleZ(10);
    const Quaternion b = QuaternionAngleZ(350);
    // The rotations lie 20 degrees apart through 0, not 340. Halfway is therefore 0, and a 90
    // degree step stops at b.
    EXPECT_NEAR(Angle(a, b), 20, 1e-3);
    EXPECT_NEAR(EulerAngles(Slerp(a, b, 0.5f)).z, 0, 1e-3);
    EXPECT_NEAR(EulerAngles(RotateTowards(a, b, 5)).z, 5, 1e-3);
    EXPECT_NEAR(Angle(RotateTowards(a, b, 90), b), 0, 1e-3);
    EXPECT_NEAR(Angle(Slerp(a, b, 7), b), 0, 1e-3);  // t is clamped
}

}  // namespace
}  // namespace engine
