// Coats on the rider: volumes of one kind add their entry coat once and their exit coat when
// the last is left, the largest rate inside counts, coats drain away and come back from their
// pool, a volume switched off lets its riders go. A rider body is carried through real
// trigger colliders by the real physics step.

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/player/CoatingController.h"
#include "game/player/CoatingEffectController.h"
#include "game/player/CoatingVolume.h"
#include "game/scenery/PhysicsTrigger.h"
#include "tests/modules/TempAssetsFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Carries a kinematic rider through circular trigger volumes and compares the coat it gathers with
// amounts worked out by hand. A test first writes the coat template, then creates volumes, which
// load it, and a rider, which sets the body that Step moves. Each Step runs one frame as long as
// the fixed physics step, so steps can be counted and turned into distance. Entry and exit coats
// grow with the rider's speed, and the coat gained inside grows with the distance covered.
constexpr float kStep = 1.0f / 50.0f;
// At this speed a step of 0.02 seconds covers 0.2 units, the distance behind the sums below.
constexpr float kSpeed = 10.0f;

class CoatingTest : public ::testing::Test {
protected:
    CoatingTest() {
        engine::Time::SetFixedDeltaTime(kStep);
        // The pool names a template that WriteCoat writes later, and that template names this pool
        // in turn. Both refer to each other by path, so the two paths must stay in agreement.
        assets.Write("data/pools/coats.json",
                     R"({"type": "ObjectPool", "poolTemplate": "templates/leaves"})");
    }

    // Must run before Volume, which loads the template. With both drains at 0 a coat keeps all it
    // gains, so a test can add up the exact amount.
    void WriteCoat(float drainLinear, float drain) {
        assets.Write("templates/leaves.json",
                     R"({"name": "Leaves", "components": [{"type": "CoatingEffectController",
                         "pool": "data/pools/coats", "drainLinear": )" +
                         std::to_string(drainLinear) + R"(, "drain": )" + std::to_string(drain) +
                         R"(}], "children": [{"name": "Shed", "components": [{"type": "ParticleSystem",
                         "main": {"simulationSpace": "world"}}]}]})");
    }

    CoatingVolume& Volume(float x, float radius, float perDistance, float onEntry, float onExit) {
        engine::GameObject* object = engine::GameObject::Create("leafpile");
        // Kept inactive while it is put together, so the volume goes live only when its collider,
        // trigger, template and rates are in place.
        object->SetActive(false);
        object->transform().SetPosition({x, 0.0f, 0.0f});
        engine::GameObject* area = engine::GameObject::Create("area", &object->transform());
        auto* circle = area->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetTrigger(true);
        area->AddComponent<PhysicsTrigger>();
        auto* volume = object->AddComponent<CoatingVolume>();
        volume->coatTemplate = engine::Assets::Load<engine::Prefab>("templates/leaves");
        volume->coatingPerDistance = perDistance;
        volume->coatOnEntry = onEntry;
        volume->coatOnExit = onExit;
        object->SetActive(true);
        return *volume;
    }

    // Sets the body that Step moves, so it has to be called before the first Step. The collider's
    // radius of 0.5 makes contact begin half a unit before the rider's centre reaches a volume's
    // edge.
    CoatingController& Rider(float x) {
        engine::GameObject* object = engine::GameObject::Create("rider");
        object->transform().SetPosition({x, 0.0f, 0.0f});
        body = object->AddComponent<engine::Rigidbody2D>();
        // A kinematic body is not moved by gravity or contacts, so its path is exactly the one
        // Step gives it.
        body->SetBodyType(engine::RigidbodyType2D::kinematic);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        return *object->AddComponent<CoatingController>();
    }

    /// One physics step with the rider carried along x at `speed`.
    void Step(float speed) {
        // The velocity and the move describe the same motion: at speed 10 the body is sent 0.2
        // units on.
        body->SetVelocity({speed, 0.0f});
        body->MovePosition({body->transform().position().x + speed * kStep, 0.0f});
        runtime.Frame(kStep);
    }

    static bool Inside(const CoatingVolume& v) { return !v.coatingControllers.empty(); }

    moduletests::TempAssetsFolder assets;
    engine::Runtime runtime;
    engine::Rigidbody2D* body = nullptr;
};

}  // namespace

TEST_F(CoatingTest, OverlappingVolumesOfOneKindCoatOnceOnEntryAndExitAndByTheLargerRate) {
    WriteCoat(0.0f, 0.0f);
    // With the rider's radius added, this volume touches it from x 6.5 to 13.5 and the next one
    // from 10.5 to 17.5, so they share the stretch from 10.5 to 13.5. The 150 steps cover 30
    // units, enough to leave both.
    CoatingVolume& a = Volume(10.0f, 3.0f, 1.0f, 0.5f, 0.25f);
    CoatingVolume& b = Volume(14.0f, 3.0f, 2.0f, 0.5f, 0.25f);
    CoatingController& rider = Rider(0.0f);
    CoatingEffectController* kind = a.CoatSource();
    ASSERT_NE(kind, nullptr);
    // Both volumes load the same template and so share one source, which is what makes them one
    // kind.
    ASSERT_EQ(b.CoatSource(), kind);

    // What the step's coating sees is who was inside after the step before.
    int onlyA = 0, both = 0, onlyB = 0;
    float beforeLeavingA = -1.0f;
    for (int i = 0; i < 150; ++i) {
        const bool inA = Inside(a), inB = Inside(b);
        onlyA += inA && !inB;
        both += inA && inB;
        onlyB += inB && !inA;
        // Overwritten on each step spent in both volumes, so it ends up holding the amount just
        // before the first one is left.
        if (inA && inB) beforeLeavingA = rider.CoatAmount(*kind);
        Step(kSpeed);
        if (beforeLeavingA >= 0.0f && !Inside(a) && Inside(b)) {
            // That step should add only the distance at the larger rate, 10 * 0.02 * 2 = 0.4. An
            // exit coat would add another 10 * 0.25 = 2.5.
            EXPECT_NEAR(rider.CoatAmount(*kind) - beforeLeavingA, kSpeed * kStep * 2.0f, 1e-3f)
                << "leaving one of two volumes adds no exit coat";
            beforeLeavingA = -1.0f;
        }
    }
    ASSERT_GT(onlyA, 0);
    ASSERT_GT(both, 0);
    ASSERT_GT(onlyB, 0);
    EXPECT_TRUE(rider.enteredVolumes.empty());
    // One entry coat of 5, one exit coat of 2.5, and 0.2 units per step at the rate in force. With
    // 20, 15 and 20 steps in the three stretches that is 5 + 0.2 * (20 + 30 + 40) + 2.5 = 25.5.
    const float expected =
        kSpeed * 0.5f + kSpeed * kStep * (onlyA * 1.0f + both * 2.0f + onlyB * 2.0f) + kSpeed * 0.25f;
    EXPECT_NEAR(rider.CoatAmount(*kind), expected, 1e-2f);
    EXPECT_EQ(CoatingController::coatsStarted, 1);
}

TEST_F(CoatingTest, ACoatDrainsAwayInTheStepItReachesNothingAndComesBackFromItsPool) {
    WriteCoat(5.0f, 0.5f);
    CoatingVolume& pile = Volume(3.0f, 1.0f, 0.0f, 0.4f, 0.0f);
    CoatingController& rider = Rider(0.0f);
    CoatingEffectController* kind = pile.CoatSource();
    // The rider touches the pile from x 1.5 on, and 40 steps reach x 8, so the loop normally ends
    // on the first coat.
    for (int i = 0; i < 40 && rider.coats.empty(); ++i) Step(kSpeed);
    ASSERT_EQ(rider.coats.size(), 1u);
    CoatingEffectController* coat = rider.coats.begin()->second.Get();
    ASSERT_NE(coat, nullptr);
    EXPECT_EQ(&coat->transform().parent()->gameObject(), &rider.gameObject()) << "carried by the rider";
    float last = coat->amount;
    int steps = 0;
    // A drained coat is switched off rather than destroyed, so the pointer can still be read. The
    // step count rises only while the coat is active, and running out of steps leaves it at 201,
    // which fails the check below.
    while (coat->gameObject().activeSelf() && steps++ < 200) {
        last = coat->amount;
        Step(kSpeed);
        if (coat->gameObject().activeSelf()) {
            EXPECT_GT(coat->amount, 0.0f) << "0 is never kept";
        }
    }
    EXPECT_GT(last, 0.0f);
    EXPECT_LT(steps, 200);
    EXPECT_TRUE(rider.coats.empty());
    EXPECT_FLOAT_EQ(rider.CoatAmount(*kind), 0.0f);

    // Ride back in: a new coat from the pool.
    body->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Gives the physics one step with the rider back outside the pile, so that the next contact is
    // a fresh entry.
    runtime.Frame(kStep);
    for (int i = 0; i < 40 && rider.coats.empty(); ++i) Step(kSpeed);
    ASSERT_EQ(rider.coats.size(), 1u);
    EXPECT_GT(rider.CoatAmount(*kind), 0.0f);
    EXPECT_EQ(CoatingController::coatsStarted, 2);
}

TEST_F(CoatingTest, SwitchingAVolumeOffLetsItsRiderGoWithTheExitCoat) {
    WriteCoat(0.0f, 0.0f);
    CoatingVolume& pile = Volume(2.0f, 3.0f, 0.0f, 0.0f, 0.3f);
    CoatingController& rider = Rider(0.0f);
    // The rider starts inside, since contact reaches from x -1.5 to 5.5, and five steps only bring
    // it to x 1.
    for (int i = 0; i < 5; ++i) Step(kSpeed);
    ASSERT_TRUE(Inside(pile));
    const float before = rider.CoatAmount(*pile.CoatSource());
    // No step follows, so both lists must be cleared and the exit coat added by the switching off
    // itself. The speed is still 10 from the last Step, which gives 10 * 0.3 = 3.
    pile.gameObject().SetActive(false);
    EXPECT_TRUE(pile.coatingControllers.empty());
    EXPECT_TRUE(rider.enteredVolumes.empty());
    EXPECT_NEAR(rider.CoatAmount(*pile.CoatSource()) - before, kSpeed * 0.3f, 1e-4f);
}

TEST_F(CoatingTest, AStillRiderInsideAVolumeGetsNoCoat) {
    WriteCoat(0.0f, 0.0f);
    // The rate and both single coats are above 0, so an empty result can only come from the
    // rider's speed of 0.
    CoatingVolume& pile = Volume(0.0f, 3.0f, 2.0f, 1.0f, 1.0f);
    CoatingController& rider = Rider(0.0f);
    for (int i = 0; i < 20; ++i) Step(0.0f);
    // Shows that the contact did take place, so the missing coat is not just a missed volume.
    ASSERT_TRUE(Inside(pile));
    EXPECT_TRUE(rider.coats.empty()) << "a coat of nothing goes back at once";
    EXPECT_FLOAT_EQ(rider.CoatAmount(*pile.CoatSource()), 0.0f);
}
