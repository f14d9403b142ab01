// Contacts and triggers: buffered during the step, delivered after it, for dynamic and
// kinematic bodies alike.

#include "PhysicsWorldFixture.h"

#include "engine/physics/Collision2D.h"

#include <functional>
#include <string>

using namespace engine;

namespace {

struct Heard {
    std::string what;
    Vector2 point{0.0f};
    Vector2 normal{0.0f};
    Vector3 ownPosition{0.0f};
};

class Listener final : public Component {
public:
    std::vector<Heard> heard;
    std::function<void(const Collision2D&)> onEnter;

    void OnCollisionEnter2D(const Collision2D& c) override {
        Record("collision enter", c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Record("collision stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Record("collision exit", c); }
    void OnTriggerEnter2D(Collider2D&) override { heard.push_back({"trigger enter"}); }
    void OnTriggerStay2D(Collider2D&) override { heard.push_back({"trigger stay"}); }
    void OnTriggerExit2D(Collider2D&) override { heard.push_back({"trigger exit"}); }

    int Count(const std::string& what) const {
        return static_cast<int>(
            std::count_if(heard.begin(), heard.end(), [&](auto& h) { return h.what == what; }));
    }

private:
    void Record(const char* what, const Collision2D& c) {
        Heard h{what, {}, {}, transform().position()};
        if (c.contactCount() > 0) {
            h.point = c.GetContact(0).point;
            h.normal = c.GetContact(0).normal;
        }
        heard.push_back(h);
    }
};

}  // namespace

TEST_F(PhysicsWorldTest, LandingIsReportedAfterTheStepAndTheHandlerMayChangeTheWorld) {
    Ground({0, 0}, {{-10, 0}, {10, 0}});
    Rigidbody2D* ball = Ball({0, 2}, 0.5f, RigidbodyType2D::dynamic);
    auto* listener = ball->gameObject().AddComponent<Listener>();
    GameObject* bystander = GameObject::Create("bystander");
    Ref<GameObject> bystanderRef(bystander);
    // The rider's own habit: on touching the ground it stops being simulated by Box2D.
    listener->onEnter = [&](const Collision2D&) {
        ball->SetBodyType(RigidbodyType2D::kinematic);
        ball->SetVelocity({0, 0});
        Destroy(bystander);
    };

    for (int i = 0; i < 200 && listener->Count("collision enter") == 0; ++i) Step();
    ASSERT_EQ(listener->Count("collision enter"), 1);
    const Heard& enter = listener->heard.front();
    // Delivered after the step: the object already stands where the body touched.
    EXPECT_NEAR(enter.ownPosition.y, 0.5f, 0.05f);
    EXPECT_NEAR(enter.point.y, 0.0f, 0.05f);
    EXPECT_NEAR(enter.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(enter.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(bystanderRef);  // destroyed at the end of that frame

    const float restY = ball->transform().position().y;
    Step(10);
    EXPECT_TRUE(ball->isKinematic());
    EXPECT_FLOAT_EQ(ball->transform().position().y, restY);
    // A kinematic body has no contact with static ground: the pair ends once.
    EXPECT_EQ(listener->Count("collision exit"), 1);
    EXPECT_EQ(listener->Count("collision enter"), 1);
}

TEST_F(PhysicsWorldTest, BothSidesHearAContactWithNormalsTowardThemselves) {
    EdgeCollider2D* ground = Ground({0, 0}, {{-10, 0}, {10, 0}});
    auto* groundListener = ground->gameObject().AddComponent<Listener>();
    Rigidbody2D* ball = Ball({0, 1}, 0.5f, RigidbodyType2D::dynamic);
    auto* ballListener = ball->gameObject().AddComponent<Listener>();
    Step(60);
    ASSERT_GE(ballListener->Count("collision enter"), 1);
    ASSERT_GE(groundListener->Count("collision enter"), 1);
    EXPECT_GT(ballListener->Count("collision stay"), 10);  // resting: a stay every step
    EXPECT_NEAR(ballListener->heard.front().normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(groundListener->heard.front().normal.y, -1.0f, 1e-4f);
}

// Box2D has no contacts between kinematic and static bodies; triggers must still be met.
class TriggerPassTest : public PhysicsWorldTest, public ::testing::WithParamInterface<RigidbodyType2D> {};

TEST_P(TriggerPassTest, ABodyPassingAStaticTriggerEntersAndExitsOnce) {
    CircleCollider2D* pickup = Trigger({5, 0}, 0.5f);
    auto* pickupListener = pickup->gameObject().AddComponent<Listener>();
    Rigidbody2D* rider = Ball({0, 0}, 0.5f, GetParam());
    rider->SetGravityScale(0.0f);
    auto* riderListener = rider->gameObject().AddComponent<Listener>();
    // Carried the way the rail agent carries the rider: a move each step at 20 units/s.
    for (int i = 1; i <= 40; ++i) {
        rider->SetVelocity({20, 0});
        rider->MovePosition({i * 20 * kStep, 0});
        Step();
    }
    EXPECT_EQ(riderListener->Count("trigger enter"), 1);
    EXPECT_EQ(riderListener->Count("trigger exit"), 1);
    EXPECT_GE(riderListener->Count("trigger stay"), 1);
    EXPECT_EQ(pickupListener->Count("trigger enter"), 1);
    EXPECT_EQ(pickupListener->Count("trigger exit"), 1);
    EXPECT_EQ(riderListener->Count("collision enter"), 0);  // a trigger never collides
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, TriggerPassTest,
                         ::testing::Values(RigidbodyType2D::kinematic, RigidbodyType2D::dynamic));

TEST_F(PhysicsWorldTest, ATriggerReturnedToItsPoolEndsItsOverlap) {
    CircleCollider2D* pickup = Trigger({0, 0}, 1.0f);
    Rigidbody2D* rider = Ball({0, 0}, 0.5f, RigidbodyType2D::kinematic);
    auto* listener = rider->gameObject().AddComponent<Listener>();
    Step();
    ASSERT_EQ(listener->Count("trigger enter"), 1);
    pickup->gameObject().SetActive(false);
    Step();
    EXPECT_EQ(listener->Count("trigger exit"), 1);
    pickup->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(listener->Count("trigger enter"), 2);
}

TEST_F(PhysicsWorldTest, TheLayerMatrixSeparatesCollisionsAndTriggers) {
    constexpr int kRails = 8, kRider = 9, kPickups = 10;
    physics().SetLayerCollision(kRider, kRails, false);
    physics().SetLayerCollision(kRider, kPickups, false);
    EXPECT_FALSE(physics().GetLayerCollision(kRails, kRider));
    EXPECT_TRUE(physics().GetLayerCollision(kRails, kPickups));

    Ground({0, 0}, {{-10, 0}, {10, 0}}, kRails);
    Trigger({0, -3}, 1.0f, kPickups);
    Rigidbody2D* ball = Ball({0, 1}, 0.5f, RigidbodyType2D::dynamic, kRider);
    auto* listener = ball->gameObject().AddComponent<Listener>();
    Step(60);
    EXPECT_LT(ball->position().y, -3.0f);  // fell through ground and trigger alike
    EXPECT_TRUE(listener->heard.empty());

    // Changing the object's layer takes effect from the next step.
    ball->gameObject().SetLayer(0);
    ball->SetPosition({0, 1});
    ball->SetVelocity({0, 0});
    Step(60);
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f);
}
