// The rail agent: speed along the line, walking lines and linked rails, ends, limits.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/ground/RailController.h"
#include "game/player/RailAgent.h"
#include "tests/game/player/RailFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;

namespace {

// A binary fraction, so distances add up exactly.
constexpr float kDt = 1.0f / 64.0f;

// GoogleTest builds a fresh fixture for each TEST_F, so the log and the end count start empty per
// test but carry over between the cases or steps inside one.
class RailAgentTest : public ::testing::Test {
protected:
    RailController* Rail(Vector2 origin, std::vector<Vector2> points) { return MakeRail(origin, points); }

    // Gravity and friction are zeroed so that a step covers exactly velocity * kDt: 32 moves the
    // agent 0.5. Tests of those forces set them again before stepping. The handlers read railIndex
    // while the event is running, so the agent must have updated it before raising the event.
    RailAgent* Agent() {
        engine::GameObject* object = engine::GameObject::Create("rider");
        object->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::kinematic);
        auto* agent = object->AddComponent<RailAgent>();
        agent->railGravity = 0.0f;
        agent->linearFriction = 0.0f;
        agent->groundOffset = 0.5f;
        agent->onNextRailLine.Subscribe([this, agent] { lines.push_back(agent->railIndex); });
        agent->onPreviousRailLine.Subscribe([this, agent] { lines.push_back(-agent->railIndex - 1); });
        agent->onEndOfRailReached.Subscribe([this] { ++ends; });
        return agent;
    }

    engine::Runtime runtime;
    std::vector<int> lines;  // line entered: index forward, -(index + 1) backward
    int ends = 0;
};

}  // namespace

TEST_F(RailAgentTest, WalksLinesForwardAndBackward) {
    struct Case {
        const char* what;
        float position;
        float velocity;
        int railIndex;
        float endPosition;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"ends exactly on the line's end", 0.5f, 32.0f, 2, 0.0f, {2}},
        {"crosses several short lines in one step", 0.0f, 160.0f, 3, 0.5f, {2, 3}},
        {"stays within the line", 0.25f, 16.0f, 1, 0.5f, {}},
        {"goes back one line to its end", 0.25f, -32.0f, 0, 0.75f, {-1}},
    };
    for (const Case& c : cases) {
        // The fixture outlives the cases, so entries from the previous one would otherwise show up
        // in this comparison.
        lines.clear();
        RailController* rail = Rail({0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {8, 0}});
        RailAgent* agent = Agent();
        agent->SetRail(rail, 1, c.position, c.velocity);
        agent->Step(kDt);
        EXPECT_EQ(agent->railIndex, c.railIndex) << c.what;
        EXPECT_FLOAT_EQ(agent->position, c.endPosition) << c.what;
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(ends, 0) << c.what;
        engine::DestroyImmediate(&agent->gameObject());
        engine::DestroyImmediate(&rail->gameObject());
    }
}

TEST_F(RailAgentTest, CrossesLinkedRailsSeamlesslyAndStopsAtTheChainsEnds) {
    RailController* left = Rail({0, 0}, {{0, 0}, {1, 0}, {2, 0}});
    // The origin (2, 0) puts this rail's first point on the left rail's last point, so the linked
    // rails meet without a gap.
    RailController* right = Rail({2, 0}, {{0, 0}, {1, -1}, {2, -1}});
    RailController::Link(*left, *right);
    RailAgent* agent = Agent();

    agent->SetRail(left, 1, 0.75f, 32.0f);  // 0.5 per step: 0.25 past the seam
    agent->Step(kDt);
    EXPECT_EQ(agent->rail.Get(), right);
    EXPECT_EQ(agent->railIndex, 0);
    EXPECT_FLOAT_EQ(agent->position, 0.25f);
    // Checked before riding back, which logs another entry. Crossing a seam raises the same event
    // as crossing a joint, with the index already counted on the new rail.
    EXPECT_EQ(lines, std::vector<int>{0});

    agent->velocity = -32.0f;  // and back over the seam onto the left rail's last line
    agent->Step(kDt);
    EXPECT_EQ(agent->rail.Get(), left);
    EXPECT_EQ(agent->railIndex, 1);
    EXPECT_FLOAT_EQ(agent->position, 0.75f);

    agent->SetRail(right, 1, 0.5f, 64.0f);  // 1 per step, 0.5 left on the last line
    agent->Step(kDt);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(agent->railIndex, 1);
    EXPECT_FLOAT_EQ(agent->position, 1.0f);  // at the last point; the rest of the step is lost
    EXPECT_FLOAT_EQ(agent->contactPoint.x, 4.0f);
    EXPECT_FLOAT_EQ(agent->contactPoint.y, -1.0f);

    // The step of -1 has only 0.25 of line left and nothing is linked before this rail, so
    // position stops at 0. The end count is cumulative, hence 2 below.
    agent->SetRail(left, 0, 0.25f, -64.0f);
    agent->Step(kDt);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(agent->railIndex, 0);
    EXPECT_FLOAT_EQ(agent->position, 0.0f);
}

TEST_F(RailAgentTest, MovesTheBodyAboveTheLineWithTheRailSpeed) {
    RailController* rail = Rail({10, 5}, {{0, 0}, {3, -4}});
    RailAgent* agent = Agent();
    agent->SetRail(rail, 0, 0.0f, 64.0f);
    // The fixed step must equal the frame time for the single frame to hold one fixed step; at
    // speed 64 that step is one unit.
    engine::Time::SetFixedDeltaTime(kDt);
    runtime.Frame(kDt);  // one fixed step: the agent's, then the physics step carries the body
    auto* body = agent->body.Get();
    // One unit down the 3-4-5 line from (10, 5), then 0.5 along its left normal (0.8, 0.6).
    EXPECT_NEAR(body->position().x, 10.6f + 0.4f, 1e-4f);
    EXPECT_NEAR(body->position().y, 4.2f + 0.3f, 1e-4f);
    EXPECT_NEAR(body->velocity().x, 0.6f * agent->velocity, 1e-3f);
    EXPECT_NEAR(body->velocity().y, -0.8f * agent->velocity, 1e-3f);
}

// The forces act on the speed first, then the minimum is applied to the result. Each case runs one
// step from the start of its line.
TEST_F(RailAgentTest, RailGravityFrictionAndTheMinimumSpeed) {
    struct Case {
        const char* what;
        Vector2 lineEnd;
        float velocity;
        bool minimum;
        float expected;
    };
    // Gravity 64 on a vertical line, friction 16, soft limit 10 pulled at 2/s, hard limit 4.
    const float g = 64.0f, f = 16.0f;
    // 64 * 0.6 = 38.4, so the downhill case gains (38.4 - 16) / 64 = 0.35 and the uphill one loses
    // 54.4 / 64 = 0.85.
    const float downhill = g * 0.6f;  // a 3-4-5 line: its direction has 0.6 of straight down
    const Case cases[] = {
        {"downhill: gravity minus friction", {4, -3}, 20.0f, false, 20.0f + kDt * (downhill - f)},
        {"uphill: both against the rider", {4, 3}, 20.0f, false, 20.0f + kDt * (-downhill - f)},
        {"uphill below the soft limit: costs nothing, pulled up",
         {4, 3},
         8.0f,
         true,
         8.0f + (10.0f - 8.0f) * 2.0f * kDt},
        {"downhill below the soft limit: friction stays",
         {4, -3},
         8.0f,
         true,
         [&] {
             // Friction is not waived downhill, so the pull starts from 8.35 rather than 8: 8.35 +
             // 1.65 * 2 / 64 is about 8.4016.
             const float v = 8.0f + kDt * (downhill - f);
             return v + (10.0f - v) * 2.0f * kDt;
         }()},
        {"below the hard limit: raised at once, then pulled", {4, 0}, -30.0f, true, 4.0f + 6.0f * 2.0f * kDt},
        {"degenerate line: no gravity", {0.000001f, -0.000001f}, 20.0f, false, 20.0f - kDt * f},
    };
    for (const Case& c : cases) {
        // The long level line at the end gives the rider room: a step of about 0.31 runs straight
        // off the degenerate first line and must not reach the rail's end.
        RailController* rail = Rail({0, 0}, {{0, 0}, c.lineEnd, c.lineEnd + Vector2(100, 0)});
        RailAgent* agent = Agent();
        agent->railGravity = g;
        agent->linearFriction = f;
        agent->minimumVelocity.inUse = c.minimum;
        agent->minimumVelocity.content.SetConstant(MinimumVelocity{4.0f, 10.0f, 2.0f});
        agent->SetRail(rail, 0, 0.0f, c.velocity);
        agent->Step(kDt);
        EXPECT_NEAR(agent->velocity, c.expected, 1e-4f) << c.what;
        engine::DestroyImmediate(&agent->gameObject());
        engine::DestroyImmediate(&rail->gameObject());
    }
}

TEST_F(RailAgentTest, ADegenerateLineIsPassedOverAtOnce) {
    RailController* rail = Rail({0, 0}, {{0, 0}, {1, 0}, {1.000001f, 0}, {3, 0}});
    RailAgent* agent = Agent();
    agent->SetRail(rail, 0, 0.75f, 32.0f);
    agent->Step(kDt);
    EXPECT_EQ(agent->railIndex, 2);
    EXPECT_NEAR(agent->position, 0.25f, 1e-5f);
    EXPECT_EQ(lines, (std::vector<int>{1, 2}));
}

TEST_F(RailAgentTest, AHandlerMayPutTheAgentOnAGhostRailMidStep) {
    RailController* rail = Rail({0, 0}, {{0, 0}, {1, 0}, {2, -1}, {3, -2}});
    RailAgent* agent = Agent();
    agent->railGravity = 50.0f;
    agent->onNextRailLine.Subscribe([agent] {
        // The guard keeps a later line event from replacing a ghost rail already in use. The
        // step's remaining distance carries on along the new points: 0.75 + 1 passes the joint by
        // 0.75, giving x = 1.75.
        if (!agent->useOverride) agent->SetOverride({{1, 0}, {3, 0}});  // straight on over the crest
    });
    agent->SetRail(rail, 0, 0.75f, 64.0f);
    agent->Step(kDt);
    EXPECT_TRUE(agent->useOverride);
    EXPECT_EQ(agent->rail.Get(), rail);  // kept while on the ghost rail
    EXPECT_FLOAT_EQ(agent->position, 0.75f);
    EXPECT_FLOAT_EQ(agent->contactPoint.x, 1.75f);
    EXPECT_FLOAT_EQ(agent->contactPoint.y, 0.0f);

    const float speed = agent->velocity;
    agent->Step(kDt);  // no rail gravity on a ghost rail
    EXPECT_FLOAT_EQ(agent->velocity, speed);
    // The ghost rail is 2 long and position goes 0.75, 1.75, then past the end. That raises the
    // ordinary end event and also clears the override.
    agent->Step(kDt);  // off its far end
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(agent->useOverride);
}

TEST(RailSpeedLimitsTest, MinimumAndWeatherMaximum) {
    const MinimumVelocity minimum{2.0f, 10.0f, 4.0f};
    // The speed is first raised to the hard limit 2, then closes 4 * 0.1 of the gap to 10: 2 + 3.2
    // = 5.2.
    EXPECT_FLOAT_EQ(minimum.Apply(1.0f, 0.1f), 2.0f + 8.0f * 0.4f);
    EXPECT_FLOAT_EQ(minimum.Apply(9.0f, 1.0f), 10.0f);  // the pull would overshoot: lands on the limit
    EXPECT_FLOAT_EQ(minimum.Apply(12.0f, 0.1f), 12.0f);

    WeatherMaximumVelocity maximum;
    // The limit falls from 30 at weather 0 to 20 at weather 1, so the same speed of 25 is left
    // alone in the first check and slowed in the third.
    maximum.limit = engine::AnimationCurve::Linear(0, 30, 1, 20);
    maximum.drag = engine::AnimationCurve::Constant(0, 1, 1.0f);
    EXPECT_FLOAT_EQ(maximum.Apply(25.0f, 0.5f, 0.0f), 25.0f);
    EXPECT_FLOAT_EQ(maximum.Apply(20.0f, 0.5f, 1.0f), 20.0f);  // at the limit: untouched
    // Drag scales the whole speed by a power of the elapsed time and does not stop at the limit:
    // 25 * 0.316 is about 7.9, well below 20.
    EXPECT_NEAR(maximum.Apply(25.0f, 0.5f, 1.0f), 25.0f * std::pow(0.1f, 0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(maximum.Apply(-40.0f, 0.5f, 1.0f), -40.0f);  // backward speeds are never limited
}
