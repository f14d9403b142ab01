// Snapping onto rails, crests and ghost rails, and leaving into free flight, through the real
// physics world.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/ground/RailController.h"
#include "game/player/PhysicsObjectController.h"
#include "game/player/RailAgent.h"
#include "game/player/RailPhysicsObjectController.h"
#include "tests/game/player/RailFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;

namespace {

constexpr int kRailLayer = 8;
constexpr float kStep = 1.0f / 50.0f;

class RailPhysicsObjectTest : public ::testing::Test {
protected:
    RailPhysicsObjectTest() {
        engine::Time::SetFixedDeltaTime(kStep);
        {
            engine::Runtime::Batch batch(runtime);  // every component exists before any Awake
            engine::GameObject* object = engine::GameObject::Create("rider");
            body = object->AddComponent<engine::Rigidbody2D>();
            object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
            rider = object->AddComponent<RailPhysicsObjectController>();
            agent = object->AddComponent<RailAgent>();
            physics = object->AddComponent<PhysicsObjectController>();
        }
        body->SetFreezeRotation(true);
        rider->railLayer = 1 << kRailLayer;
        rider->snapHitDot = 0.7f;
        rider->snapImpactThreshold = 2.0f;
        rider->snapVelocityNegation = 0.5f;
        rider->minimumRailVelocity = 0.3f;
        agent->railGravity = 0.0f;
        agent->groundOffset = 0.5f;
        rider->onImpact.Subscribe([this](Vector2, float angle, float power) {
            impacts.push_back({angle, power});
        });
        rider->onLanding.Subscribe([this](float ratio) { landings.push_back(ratio); });
        rider->onRailEnd.Subscribe([this] { ++railEnds; });
    }

    RailController* Rail(Vector2 origin, std::vector<Vector2> points) {
        return MakeRail(origin, points, kRailLayer);
    }

    engine::Collision2D Contact(RailController* rail, Vector2 point, Vector2 normal) {
        engine::Collision2D c;
        c.collider = rail->edge.Get();
        c.otherCollider = rider->GetComponent<engine::CircleCollider2D>();
        c.contacts.push_back({point, normal, 0.0f});
        return c;
    }

    engine::Runtime runtime;
    engine::Rigidbody2D* body = nullptr;
    RailPhysicsObjectController* rider = nullptr;
    RailAgent* agent = nullptr;
    PhysicsObjectController* physics = nullptr;
    std::vector<std::pair<float, float>> impacts;  // angle, power
    std::vector<float> landings;
    int railEnds = 0;
};

}  // namespace

TEST_F(RailPhysicsObjectTest, FirstContactsSnapByAlignmentAndSpeed) {
    struct Case {
        const char* what;
        Vector2 velocity;
        Vector2 contact;
        bool snapsOnImpact;
        int line;
        float position;   // along the line
        float railSpeed;  // of the snap, at once or on the persisting contact
    };
    const float s = std::sqrt(101.0f);
    const float aligned = 10.0f / s;  // cos of (10, -1) against a rail running right
    const float alignedSpeed = s * (1 - (1 - aligned) * 0.5f);
    const Case cases[] = {
        {"nearly along the line", {10, -1}, {5, 0}, true, 2, 1, alignedSpeed},
        {"steep and fast: bounces, then snaps", {0, -10}, {5, 0}, false, 2, 1, 10 * 0.5f},
        {"steep but slow", {0, -2}, {5, 0}, true, 2, 1, 2 * 0.5f},
        {"flying left onto a rail running right", {-10, -1}, {5, 0}, true, 2, 1, s * 0.3f},
        {"left of the rail's first point: placed at its start", {10, -1}, {-3, 0}, true, 0, 0, alignedSpeed},
        // The round rider touches a rail's end point from beyond it (where the next piece's rail
        // begins): it lands at that end and rides on, not back at the rail's start.
        {"right of the rail's last point: placed at its end", {10, -1}, {6.3f, 0}, true, 2, 2, alignedSpeed},
        {"steep and fast right of the end: snaps there on the persisting contact",
         {0, -10},
         {6.3f, 0},
         false,
         2,
         2,
         10 * 0.5f},
    };
    for (const Case& c : cases) {
        impacts.clear();
        landings.clear();
        RailController* rail = Rail({0, 0}, {{0, 0}, {2, 0}, {4, 0}, {6, 0}});
        physics->ActivatePhysics(c.velocity);
        rider->CheckRailCollision(Contact(rail, c.contact, {0, 1}), true);
        EXPECT_EQ(rider->state() == RailPhysicsState::rail, c.snapsOnImpact) << c.what;
        EXPECT_EQ(body->isKinematic(), c.snapsOnImpact) << c.what;
        const float speed = glm::length(c.velocity);
        ASSERT_EQ(impacts.size(), 1u) << c.what;
        EXPECT_FLOAT_EQ(impacts[0].first, 0.0f) << c.what;  // the normal points straight up
        if (c.snapsOnImpact) {
            EXPECT_NEAR(impacts[0].second, speed - c.railSpeed, 1e-4f) << c.what;
            EXPECT_NEAR(landings[0], (speed - c.railSpeed) / speed, 1e-5f) << c.what;
        } else {
            EXPECT_FLOAT_EQ(impacts[0].second, speed) << c.what;
            EXPECT_FLOAT_EQ(landings[0], 1.0f) << c.what;
            // The same contact persisting snaps in a later step, without a second impact.
            rider->CheckRailCollision(Contact(rail, c.contact, {0, 1}), false);
            EXPECT_EQ(rider->state(), RailPhysicsState::rail) << c.what;
        }
        EXPECT_EQ(agent->railIndex, c.line) << c.what;
        EXPECT_FLOAT_EQ(agent->position, c.position) << c.what;
        EXPECT_NEAR(agent->velocity, c.railSpeed, 1e-4f) << c.what;
        // Reported again in the same step: it snapped once, the events came once.
        rider->CheckRailCollision(Contact(rail, c.contact, {0, 1}), true);
        EXPECT_EQ(impacts.size(), 1u) << c.what;
        EXPECT_EQ(landings.size(), 1u) << c.what;
        agent->BreakRail();
        engine::DestroyImmediate(&rail->gameObject());
    }
}

TEST_F(RailPhysicsObjectTest, ADroppedRiderLandsOnARailAndRidesIt) {
    Rail({-20, 0}, {{0, 0}, {10, 0}, {20, -2}, {40, -4}, {60, -4}});
    body->SetPosition({0, 3});
    physics->ActivatePhysics({8, 0});
    for (int i = 0; i < 100 && rider->state() == RailPhysicsState::physics; ++i) runtime.Frame(kStep);
    ASSERT_EQ(rider->state(), RailPhysicsState::rail);
    EXPECT_EQ(impacts.size(), 1u);
    const float x = body->position().x;
    for (int i = 0; i < 10; ++i) runtime.Frame(kStep);
    EXPECT_GT(body->position().x, x + 1.0f);  // carried along by the agent
    EXPECT_TRUE(body->isKinematic());
}

TEST_F(RailPhysicsObjectTest, ACrestSharpEnoughForTheSpeedLeavesAlongAGhostRail) {
    // A flat line, then one falling 0.5 per unit: at speed 20 the bend is 10.
    struct Case {
        float thresholdDownward;
        bool detaches;
    };
    for (const Case c : {Case{10.0f, true}, Case{10.5f, false}}) {
        railEnds = 0;
        RailController* rail = Rail({0, 0}, {{0, 0}, {4, 0}, {8, -2}, {40, -18}});
        rider->detachThreshold = 0.0f;  // would detach anything: must not be the one used
        rider->detachThresholdDownward = c.thresholdDownward;
        rider->ghostRailDistance = 2.0f;
        rider->snapUpwardAngle = 10.0f;
        physics->DeactivatePhysics();
        agent->SetRail(rail, 0, 3.0f, 20.0f);  // 0.4 per step: over the joint in the 3rd step
        for (int i = 0; i < 3; ++i) runtime.Frame(kStep);
        EXPECT_EQ(agent->useOverride, c.detaches) << c.thresholdDownward;
        if (c.detaches) {
            ASSERT_EQ(agent->overridePoints.size(), 2u);
            EXPECT_EQ(agent->overridePoints[0], Vector2(4, 0));  // the joint...
            EXPECT_EQ(agent->overridePoints[1], Vector2(6, 0));  // ...straight on along the flat line
            for (int i = 0; i < 10 && railEnds == 0; ++i) runtime.Frame(kStep);
            EXPECT_EQ(railEnds, 1);
            EXPECT_EQ(rider->state(), RailPhysicsState::physics);
            EXPECT_FALSE(body->isKinematic());
            // Launched along the ghost rail, tilted up by snapUpwardAngle: not along the slope.
            const Vector2 v = body->velocity();
            EXPECT_NEAR(std::atan2(v.y, v.x) * engine::kRad2Deg, 10.0f, 1.0f);  // one step of gravity since
            EXPECT_NEAR(glm::length(v), 20.0f, 0.5f);
        }
        agent->BreakRail();
        engine::DestroyImmediate(&rail->gameObject());
    }
}

// A repeated point (a flank too short for a point of its own lands on its neighbour) makes a
// line without length and without slope; crossing it is no crest and must not launch the rider.
TEST_F(RailPhysicsObjectTest, ALineWithoutLengthIsNoCrest) {
    RailController* rail = Rail({0, 0}, {{0, 0}, {4, 0}, {4, 0}, {8, 0}, {40, 0}});
    rider->detachThreshold = 0.5f;  // level joints bend by 0: below it
    rider->detachThresholdDownward = 0.5f;
    physics->DeactivatePhysics();
    agent->SetRail(rail, 0, 3.0f, 20.0f);
    for (int i = 0; i < 20; ++i) runtime.Frame(kStep);
    EXPECT_EQ(rider->state(), RailPhysicsState::rail);
    EXPECT_FALSE(agent->useOverride) << "no ghost rail over a point";
    EXPECT_EQ(railEnds, 0);
    EXPECT_GE(agent->railIndex, 3) << "the rider went on past the repeated point";
}

TEST_F(RailPhysicsObjectTest, FreeFlightKeepsTheWeatherLimitAndTheMinimumForwardSpeed) {
    physics->maximumVelocity.limit = engine::AnimationCurve::Constant(0, 1, 10.0f);
    physics->maximumVelocity.drag = engine::AnimationCurve::Constant(0, 1, 1.0f);
    physics->minimumVelocityX.inUse = true;
    physics->minimumVelocityX.content.SetConstant(MinimumVelocity{3.0f, 3.0f, 0.0f});
    body->SetGravityScale(0.0f);
    physics->ActivatePhysics({-5, 20});
    runtime.Frame(kStep);
    const Vector2 v = physics->lastFrameVelocity;
    EXPECT_FLOAT_EQ(v.x / v.y, 3.0f / 20.0f);  // x raised to the hard minimum, direction kept
    EXPECT_NEAR(glm::length(v), std::sqrt(409.0f) * std::pow(0.1f, kStep), 1e-3f);
}
