// Bodies and the Box2D facts the ride depends on: units and the travel cap, seams between
// ground pieces, fast landings, outside edits and the origin shift.

#include "PhysicsWorldFixture.h"

#include "engine/physics/PhysicsUnits.h"

#include <cmath>
#include <functional>
#include <string>

using namespace engine;

namespace {

// Faster than anything the ride reaches (its weather limit tops out well below); the ride's
// scenario test checks its own top speed against the same cap.
constexpr float kFastestRide = 90.0f;

// A gentle downhill of pieces `width` long, joined at small kinks, each piece knowing its
// neighbours' points next to the seams, as the ground generator links them.
std::vector<EdgeCollider2D*> KinkedSlope(
    int pieces, float width, const std::function<EdgeCollider2D*(Vector2, std::vector<Vector2>)>& make) {
    std::vector<EdgeCollider2D*> out;
    Vector2 start(0.0f, 0.0f);
    for (int i = 0; i < pieces; ++i) {
        const float kink = (i % 2 == 0) ? 0.03f : -0.03f;
        std::vector<Vector2> points;
        for (int j = 0; j <= 10; ++j) {
            const float x = width * j / 10.0f;
            points.push_back({x, -0.2f * x + kink * std::sin(3.14159265f * j / 10.0f) * width * 0.1f});
        }
        out.push_back(make(start, points));
        start += points.back();
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Vector2 origin(out[i]->transform().position());
        if (i > 0) {
            const auto& prev = out[i - 1]->points();
            out[i]->SetAdjacentStartPoint(Vector2(out[i - 1]->transform().position()) +
                                          prev[prev.size() - 2] - origin);
        }
        if (i + 1 < out.size()) {
            const Vector2 nextOrigin(out[i + 1]->transform().position());
            out[i]->SetAdjacentEndPoint(nextOrigin + out[i + 1]->points()[1] - origin);
        }
    }
    return out;
}

}  // namespace

TEST_F(PhysicsWorldTest, TheRidesTopSpeedIsWellInsideTheTravelCapWhileFasterBodiesAreClamped) {
    // Box2D silently clamps a body's velocity to 2 physics units per step; our unit scale
    // must keep the ride far from that.
    ASSERT_LE(kFastestRide * kStep, 0.5f * kMaxTravelPerStep);
    physics().SetGravity({0, 0});
    struct Case {
        float speed;
        float expectedSpeed;
    };
    const Case cases[] = {
        {kFastestRide, kFastestRide},
        {2.0f * kMaxTravelPerStep / kStep, kMaxTravelPerStep / kStep},
    };
    for (const Case& c : cases) {
        Rigidbody2D* body = Ball({0, 0}, 0.5f, RigidbodyType2D::dynamic);
        body->SetVelocity({c.speed, 0});
        Step();
        EXPECT_NEAR(body->velocity().x, c.expectedSpeed, c.expectedSpeed * 1e-4f) << c.speed;
        EXPECT_NEAR(body->position().x, c.expectedSpeed * kStep, 1e-3f) << c.speed;
        DestroyImmediate(&body->gameObject());
    }
}

TEST_F(PhysicsWorldTest, ABodyCrossesSeamsBetweenLinkedPiecesAtFullSpeedWithoutABump) {
    auto pieces = KinkedSlope(6, 20.0f, [this](Vector2 at, std::vector<Vector2> p) { return Ground(at, p); });
    Rigidbody2D* ball = Ball({1, 0.5f}, 0.5f, RigidbodyType2D::dynamic);
    ball->SetFreezeRotation(true);
    ball->GetComponent<CircleCollider2D>()->SetFriction(0.0f);
    ball->SetGravityScale(3.0f);
    const Vector2 down = glm::normalize(Vector2(1.0f, -0.2f));
    ball->SetVelocity(down * 60.0f);
    float worstLift = 0.0f;
    for (int i = 0; i < 120 && ball->position().x < 110.0f; ++i) {
        Step();
        const Vector2 v = ball->velocity();
        const Vector2 slopeNormal(-down.y, down.x);
        worstLift = std::max(worstLift, glm::dot(v, slopeNormal));
    }
    EXPECT_GT(ball->position().x, 100.0f);  // crossed five seams
    // Leaving the surface at a seam shows as speed away from the slope.
    EXPECT_LT(worstLift, 1.0f);
    EXPECT_EQ(pieces.size(), 6u);
}

TEST_F(PhysicsWorldTest, AFastDropFromGreatHeightLandsOnTheGround) {
    struct Case {
        const char* ground;
        Vector2 velocity;
    };
    const Case cases[] = {
        {"one long edge", {0, -kFastestRide}},
        {"rail of short lines", {0, -kFastestRide}},
        {"rail of short lines", Vector2(0.6f, -0.8f) * kFastestRide},
    };
    for (const Case& c : cases) {
        std::vector<Vector2> points;
        if (std::string(c.ground) == "one long edge") {
            points = {{-500, 0}, {500, 0}};
        } else {
            for (int i = -1000; i <= 1000; ++i) points.push_back({i * 0.5f, 0.02f * std::sin(i * 0.3f)});
        }
        EdgeCollider2D* ground = Ground({0, 0}, points);
        // Aimed to land near x = 0 after falling 800 units.
        const float fallTime = 800.0f / -c.velocity.y;
        Rigidbody2D* ball = Ball({-c.velocity.x * fallTime, 800}, 0.5f, RigidbodyType2D::dynamic);
        ball->SetGravityScale(0.0f);
        ball->SetVelocity(c.velocity);
        Step(static_cast<int>(fallTime / kStep) + 20);
        EXPECT_GT(ball->position().y, 0.3f) << c.ground;
        EXPECT_LT(ball->position().y, 2.0f) << c.ground;
        DestroyImmediate(&ball->gameObject());
        DestroyImmediate(&ground->gameObject());
    }
}

TEST_F(PhysicsWorldTest, MovedTransformsAreTakenOverAndBodiesWriteTheirPoseBack) {
    Rigidbody2D* ball = Ball({0, 10}, 0.5f, RigidbodyType2D::dynamic);
    Step(10);
    EXPECT_LT(ball->transform().position().y, 10.0f);  // body -> object
    EXPECT_FLOAT_EQ(ball->transform().position().y, ball->position().y);
    ball->transform().SetPosition({50, 20, 3});  // an outside edit: object -> body
    Step();
    EXPECT_NEAR(ball->position().x, 50.0f, 1e-4f);
    EXPECT_LT(ball->position().y, 20.0f);
    EXPECT_FLOAT_EQ(ball->transform().position().z, 3.0f);  // depth is the object's own
}

// Changes its object's own scale before every step, as a pickup's wobble does: the object's
// matrix is stale whenever the physics step looks at it.
class ScaleWobble final : public engine::Component {
public:
    void FixedUpdate() override {
        wide_ = !wide_;
        transform().SetLocalScale(engine::Vector3(wide_ ? 1.001f : 1.0f));
    }

private:
    bool wide_ = false;
};

class StaticColliderParentTest : public PhysicsWorldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StaticColliderParentTest, AStaticColliderFollowsEveryMoveOfItsParent) {
    engine::GameObject* holder = engine::GameObject::Create("holder");
    EdgeCollider2D* ground = Ground({0, 0}, {{-2, 0}, {2, 0}});
    ground->transform().SetParent(&holder->transform());
    if (GetParam()) ground->gameObject().AddComponent<ScaleWobble>();
    Step();
    // Moved twice between two steps, then again after a while: the ground goes along each time
    // (a ball dropped after each move lands on it, or falls where it stood, and one resting on
    // it when it goes falls too).
    holder->transform().SetPosition({0, -3, 0});
    holder->transform().SetPosition({0, -6, 0});
    Step();
    Rigidbody2D* first = Ball({0, -4}, 0.5f, RigidbodyType2D::dynamic);
    Step(60);
    EXPECT_NEAR(first->position().y, -5.5f, 0.05f);
    holder->transform().SetPosition({100, -6, 0});
    Step(20);
    Rigidbody2D* there = Ball({100, -4}, 0.5f, RigidbodyType2D::dynamic);
    Rigidbody2D* gone = Ball({1.5f, -4}, 0.4f, RigidbodyType2D::dynamic);
    Step(60);
    EXPECT_NEAR(there->position().y, -5.5f, 0.05f);
    EXPECT_LT(gone->position().y, -7.0f);
    // Its own move, and a move under a new parent, are taken over as well.
    there->transform().SetPosition({100, -4, 0});
    ground->transform().SetLocalPosition({0, 2, 0});
    Step(60);
    EXPECT_NEAR(there->position().y, -3.5f, 0.05f);
    engine::GameObject* other = engine::GameObject::Create("other");
    other->transform().SetPosition({-50, -6, 0});
    ground->transform().SetParent(&other->transform(), false);
    Rigidbody2D* moved = Ball({-50, -2}, 0.5f, RigidbodyType2D::dynamic);
    Step(60);
    EXPECT_NEAR(moved->position().y, -3.5f, 0.05f);
    // The ball resting there has gone to sleep by now; taken away from under it, it falls.
    other->transform().SetPosition({200, -6, 0});
    Step(60);
    EXPECT_LT(moved->position().y, -7.0f);
}

INSTANTIATE_TEST_SUITE_P(OwnScale, StaticColliderParentTest, ::testing::Values(false, true),
                         [](const auto& param) { return param.param ? "ChangingEveryStep" : "Held"; });

TEST_F(PhysicsWorldTest, AKinematicMoveLandsExactlyAndKeepsTheVelocityItsOwnerSet) {
    Rigidbody2D* rider = Ball({0, 0}, 0.5f, RigidbodyType2D::kinematic);
    Rigidbody2D* box = Ball({1.2f, 0}, 0.5f, RigidbodyType2D::dynamic);
    box->SetGravityScale(0.0f);
    rider->SetVelocity({5, 0});
    rider->MovePosition({0.7f, 0.1f});
    Step();
    EXPECT_EQ(rider->position(), Vector2(0.7f, 0.1f));
    EXPECT_EQ(Vector2(rider->transform().position()), Vector2(0.7f, 0.1f));
    EXPECT_NEAR(rider->velocity().x, 5.0f, 1e-5f);
    EXPECT_GT(box->velocity().x, 0.0f);  // it swept the way and pushed what stood there
}

TEST_F(PhysicsWorldTest, ShiftingTheOriginMovesBodiesWithTheirObjectsAndKeepsContacts) {
    EdgeCollider2D* ground = Ground({500, 0}, {{-10, 0}, {10, 0}});
    Rigidbody2D* ball = Ball({500.25f, 2}, 0.5f, RigidbodyType2D::dynamic);
    Rigidbody2D* stray = Ball({480, 50}, 0.5f, RigidbodyType2D::dynamic);  // its object is not shifted
    stray->SetGravityScale(0.0f);
    Step(100);
    const Vector2 before = ball->position();
    ASSERT_NEAR(before.y, 0.5f, 0.05f);

    // What the world recentering does: move the registered transforms, then the physics world.
    const Vector2 move(-500.0f, 0.0f);
    for (Transform* t : {&ground->transform(), &ball->transform()})
        t->SetPosition(t->position() + Vector3(move, 0));
    physics().ShiftOrigin(move);
    EXPECT_EQ(ball->position(), before + move);  // exact: the scale is a power of two
    Step();
    EXPECT_NEAR(ball->position().x, before.x + move.x, 1e-4f);
    EXPECT_NEAR(ball->position().y, before.y, 0.01f);
    EXPECT_NEAR(ball->velocity().y, 0.0f, 0.05f);     // still resting on the shifted ground
    EXPECT_NEAR(stray->position().x, 480.0f, 1e-4f);  // put back under its unmoved object
}

TEST_F(PhysicsWorldTest, AFinelySampledCurveCollidesThroughFewerEdgesWithinItsTolerance) {
    std::vector<Vector2> points;
    for (int i = 0; i <= 200; ++i) points.push_back({i * 0.25f - 25.0f, 2.0f * std::cos(i * 0.25f * 0.1f)});
    struct Case {
        float tolerance;
        bool fewer;
    };
    for (const Case c : {Case{0.0f, false}, Case{0.02f, true}}) {
        EdgeCollider2D* ground = Ground({0, 0}, points);
        ground->SetCollisionTolerance(c.tolerance);
        EXPECT_EQ(ground->collisionEdgeCount() < 200, c.fewer) << c.tolerance;
        EXPECT_EQ(ground->points().size(), points.size());  // the points themselves stay exact
        for (float x : {-20.0f, -3.1f, 7.7f}) {
            Rigidbody2D* ball = Ball({x, 4}, 0.5f, RigidbodyType2D::dynamic);
            ball->SetFreezeRotation(true);
            Step(100);
            // Resting on the curve: its height there (near a crest the normal is nearly up).
            const float surface = 2.0f * std::cos((ball->position().x + 25.0f) * 0.1f);
            EXPECT_NEAR(ball->position().y - 0.5f, surface, c.tolerance + 0.02f)
                << c.tolerance << " at " << x;
            DestroyImmediate(&ball->gameObject());
        }
        DestroyImmediate(&ground->gameObject());
    }
}
