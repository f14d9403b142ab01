// Scenery that answers the rider: the depth-filtered trigger, the wobble it drives, a steady
// turn that keeps going while the game is paused, and a pooled effect that returns itself.
// Bodies are carried through real trigger colliders by the real physics step.

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/scenery/ConstantRotate.h"
#include "game/scenery/PhysicsTrigger.h"
#include "game/scenery/PooledParticleEffect.h"
#include "game/scenery/WobbleOnTrigger.h"
#include "modules/objectpooling/ObjectPool.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "tests/modules/TempAssetsFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

// Checks scenery that reacts to bodies or to time, using small worlds stepped frame by frame. The
// trigger tests carry a kinematic rider through a trigger circle and listen to its enter and exit
// events, which also drive the wobble. The other tests turn a pinwheel while time is stopped, and
// send a pooled effect out and back. Objects belong to the current runtime, so references to them
// end when a new world is made.
constexpr float kStep = 1.0f / 50.0f;
constexpr int kRiderLayer = 9;

class SceneryTriggerTest : public ::testing::Test {
protected:
    // Makes the physics step as long as the frames the tests run, so that carrying a body one step
    // matches one frame.
    SceneryTriggerTest() { engine::Time::SetFixedDeltaTime(kStep); }

    /// A static trigger circle at (x, 0, z) that counts the rider's layer.
    PhysicsTrigger& Trigger(float x, float z, float radius = 1.0f) {
        engine::GameObject* object = engine::GameObject::Create("grass");
        object->transform().SetPosition({x, 0.0f, z});
        auto* circle = object->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(radius);
        circle->SetTrigger(true);
        auto* trigger = object->AddComponent<PhysicsTrigger>();
        // The layers are a bit mask: layer 9 is the bit 1 << 9, or 512, and a body on layer 3 does
        // not match it.
        trigger->triggerLayers = 1 << kRiderLayer;
        trigger->maxDeltaZ = 1.0f;
        return *trigger;
    }
    engine::Rigidbody2D& Rider(float x, float z, int layer = kRiderLayer) {
        engine::GameObject* object = engine::GameObject::Create("rider");
        object->SetLayer(layer);
        object->transform().SetPosition({x, 0.0f, z});
        auto* body = object->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::kinematic);
        object->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
        return *body;
    }
    /// Carries the body along x at `speed` for `steps` physics steps, as the rail agent does.
    void Carry(engine::Rigidbody2D& body, float speed, int steps) {
        for (int i = 0; i < steps; ++i) {
            body.SetVelocity({speed, 0.0f});
            // Moves the body by one step's distance, 0.4 units at speed 20, and holds it at height
            // 0. The velocity is set as well, so the body has a speed to report and not just a new
            // place.
            body.MovePosition({body.transform().position().x + speed * kStep, 0.0f});
            runtime->Frame(kStep);
        }
    }

    /// A new, empty world (the old one ends first: one runtime at a time).
    void Fresh() {
        // Assigning the new runtime directly would build it while the old one still lived; the
        // reset ends the old one first.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
    }

    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
};

struct Counts {
    int enters = 0, exits = 0;
};

}  // namespace

// Carries the rider right through the trigger and counts both events and the most bodies held at
// once. The depth cases differ only in the rider's z, as the trigger stands at 0 with a maxDeltaZ
// of 1.
TEST_F(SceneryTriggerTest, OnlyBodiesOnItsLayersAndNearItsDepthPassThrough) {
    struct Case {
        const char* what;
        float riderZ;
        int layer;
        int expected;
    };
    const Case cases[] = {
        {"same depth", 0.0f, kRiderLayer, 1},
        {"within maxDeltaZ", 0.9f, kRiderLayer, 1},
        {"behind, beyond maxDeltaZ", 1.5f, kRiderLayer, 0},
        {"in front, beyond maxDeltaZ", -3.0f, kRiderLayer, 0},
        {"another layer", 0.0f, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        PhysicsTrigger& trigger = Trigger(5.0f, 0.0f);
        Counts counts;
        engine::Subscription in =
            trigger.onTriggerEnter.Listen([&](engine::Rigidbody2D*) { ++counts.enters; });
        engine::Subscription out =
            trigger.onTriggerExit.Listen([&](engine::Rigidbody2D*) { ++counts.exits; });
        engine::Rigidbody2D& rider = Rider(0.0f, c.riderZ, c.layer);
        int mostInside = 0;
        // Thirty steps of 0.4 units cover 12, while the two circles, with radii of 1 and 0.5,
        // overlap only from about 3.5 to 6.5. The rider is thus well clear at the end, and single
        // steps let the bodies inside be sampled on the way.
        for (int i = 0; i < 30; ++i) {
            Carry(rider, 20.0f, 1);
            mostInside = std::max(mostInside, static_cast<int>(trigger.triggeringBodies.size()));
        }
        EXPECT_EQ(counts.enters, c.expected);
        EXPECT_EQ(counts.exits, c.expected);
        EXPECT_EQ(mostInside, c.expected);
        EXPECT_TRUE(trigger.triggeringBodies.empty());
    }
}

// Both riders start inside the circle of radius 3 and within its depth, so one frame is enough for
// the trigger to take them in.
TEST_F(SceneryTriggerTest, DisablingATriggerLetsEveryBodyInsideLeave) {
    PhysicsTrigger& trigger = Trigger(0.0f, 0.0f, 3.0f);
    Rider(-0.5f, 0.0f);
    Rider(0.5f, 0.5f);
    runtime->Frame(kStep);
    ASSERT_EQ(trigger.triggeringBodies.size(), 2u);
    std::set<engine::Rigidbody2D*> left;
    // A set of bodies rather than a count, so one body leaving twice could not pass for two. No
    // frame runs after the trigger is disabled: the exits have to come at once.
    engine::Subscription out = trigger.onTriggerExit.Listen([&](engine::Rigidbody2D* b) { left.insert(b); });
    trigger.SetEnabled(false);
    EXPECT_EQ(left.size(), 2u);
    EXPECT_TRUE(trigger.triggeringBodies.empty());
}

TEST_F(SceneryTriggerTest, TheWobbleKicksByTheFourthRootOfSpeedAndSettlesToIdle) {
    struct Case {
        const char* what;
        float speed;
        float strengthBefore;
        float expectedStrength;
    };
    // strengthOnEntry 0.05: 0.05 × 16^(1/4) = 0.1; a stronger wobble keeps its strength.
    const Case cases[] = {
        {"speed 1", 1.0f, 0.0f, 0.05f},
        {"sixteen times faster, twice as strong", 16.0f, 0.0f, 0.1f},
        {"already stronger", 16.0f, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // The circles meet once the rider is within 1.1 of the centre, at about x = 0.9. At speed
        // 1 that takes some 45 steps, well inside the 200 allowed below.
        PhysicsTrigger& trigger = Trigger(2.0f, 0.0f, 0.6f);
        engine::GameObject* sprite = engine::GameObject::Create("sprite", &trigger.transform());
        sprite->SetActive(false);
        auto* wobble = sprite->AddComponent<WobbleOnTrigger>();
        wobble->frequencyOnEntry = 25.0f;
        wobble->strengthOnEntry = 0.05f;
        wobble->strengthWhilePresent = 0.0f;
        wobble->strengthOnExit = 0.0f;
        wobble->wobble.frequency.useConstant = false;
        wobble->wobble.strength.useConstant = false;
        wobble->wobble.frequency.value = 3.0f;
        // Held until the rider arrives, so the strength before the kick is the case's own.
        wobble->wobble.strength.speed->lerpSpeed.SetConstant(0.0f);
        // Switching the object on is when the idle values are taken from the wobble's current
        // ones, so the frequency of 3 has to be set before this line.
        sprite->SetActive(true);
        EXPECT_FLOAT_EQ(wobble->idleFrequency, 3.0f);
        EXPECT_FLOAT_EQ(wobble->idleStrength, 0.0f);
        // Set only after the object is on; any earlier and it would have become the idle strength
        // that the wobble settles back to.
        wobble->wobble.strength.value = c.strengthBefore;

        engine::Rigidbody2D& rider = Rider(0.0f, 0.0f);
        bool entered = false;
        engine::Subscription in = trigger.onTriggerEnter.Listen([&](engine::Rigidbody2D*) {
            entered = true;
            // Heard after the wobble's own handler: the kick is in place.
            EXPECT_NEAR(wobble->wobble.strength.value, c.expectedStrength, 1e-4f);
            EXPECT_FLOAT_EQ(wobble->wobble.frequency.value, 25.0f);
        });
        for (int i = 0; i < 200 && !entered; ++i) Carry(rider, c.speed, 1);
        ASSERT_TRUE(entered);
        // The strength may move again from here, having been held until the kick was checked.
        wobble->wobble.strength.speed->lerpSpeed.SetConstant(4.0f);
        float widest = 0.0f;
        for (int i = 0; i < 10; ++i) {
            Carry(rider, c.speed, 1);
            widest = std::max(widest, std::abs(sprite->transform().localScale().x - 1.0f));
        }
        // Asks for a fifth of the kick's strength at least, as ten steps need not catch the wobble
        // at its widest: 0.02 for a strength of 0.1.
        EXPECT_GT(widest, 0.2f * c.expectedStrength) << "the scale wobbles around its default";
        // Taking the rider away leaves the wobble alone for six seconds, long enough to fade to
        // its idle strength of 0 and its scale of 1.
        rider.gameObject().SetActive(false);
        for (int i = 0; i < 300; ++i) runtime->Frame(kStep);
        EXPECT_NEAR(wobble->wobble.strength.value, 0.0f, 1e-3f) << "back to its idle strength";
        EXPECT_NEAR(sprite->transform().localScale().x, 1.0f, 1e-3f);
    }
}

TEST_F(SceneryTriggerTest, ARotationKeepsTurningWhileTheGameIsPaused) {
    std::set<int> starts;
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* object = engine::GameObject::Create("pinwheel");
        object->transform().SetPosition({static_cast<float>(i) * 2.3f, 0.0f, 0.0f});
        object->SetActive(false);
        auto* rotate = object->AddComponent<ConstantRotate>();
        rotate->rotate = 90.0f;
        object->SetActive(true);
        starts.insert(static_cast<int>(rotate->angle()));
        // The timing is checked on the first pinwheel only; the other seven just add their
        // starting angles.
        if (i > 0) continue;
        const float start = rotate->angle();
        engine::Time::SetTimeScale(0.0f);
        for (int f = 0; f < 30; ++f) runtime->Frame(1.0f / 60.0f);
        engine::Time::SetTimeScale(1.0f);
        // Adding two full turns before taking the remainder keeps the result positive when the
        // angle wraps: from 350 to 35 is -315, which becomes 405 and then 45.
        const float turned = std::fmod(rotate->angle() - start + 720.0f, 360.0f);
        EXPECT_NEAR(turned, 45.0f, 1.0f) << "half a second at 90 degrees per second";
        float z = object->transform().localEulerAngles().z - rotate->angle();
        z = std::fmod(z + 720.0f, 360.0f);
        // Two equal angles may differ by a hair below zero, which wraps to just under 360, so both
        // ends count as equal.
        EXPECT_TRUE(z < 0.01f || z > 359.99f) << "the object shows its angle";
    }
    // Angles are cut to whole degrees, so two of the eight may fall together by chance; six
    // different ones are enough.
    EXPECT_GE(starts.size(), 6u) << "each starts at an angle of its own";
}

// Follows one pooled object through creation, expiry and reuse, then a second effect with a
// lifetime of 0 that has to be removed by hand.
TEST_F(SceneryTriggerTest, APooledEffectReturnsItselfAfterItsLifetimeUnlessItHasNone) {
    namespace pool = WispModules::ObjectPooling::PoolObjectExtensionMethods;
    moduletests::TempAssetsFolder assets;
    assets.Write("data/pools/puffs.json", R"({"type": "ObjectPool", "poolTemplate": "templates/puff"})");
    const std::string particles = R"("children": [{"name": "Flakes", "components": [{"type": "ParticleSystem",
        "main": {"duration": 1, "loop": true}, "emission": {"rateOverTime": 30}}]}])";
    assets.Write(
        "templates/puff.json",
        R"({"name": "Puff", "components": [{"type": "PooledParticleEffect", "pool": "data/pools/puffs",
                     "lifetime": {"time": {"constant": 0.5}}}], )" +
            particles + "}");
    assets.Write(
        "templates/lasting.json",
        R"({"name": "Lasting", "components": [{"type": "PooledParticleEffect", "pool": "data/pools/puffs",
                     "lifetime": {"time": {"constant": 0}}}], )" +
            particles + "}");
    // Gives null if the prefab's pooled component is of another type; the assertion below catches
    // that before either source is used.
    auto source = [](const char* path) {
        return dynamic_cast<PooledParticleEffect*>(
            pool::SourceOf(*engine::Assets::Load<engine::Prefab>(path)));
    };
    PooledParticleEffect* puffSource = source("templates/puff");
    PooledParticleEffect* lastingSource = source("templates/lasting");
    ASSERT_TRUE(puffSource && lastingSource);

    PooledParticleEffect* puff = pool::Create(*puffSource, engine::Vector3(0.0f), true);
    ASSERT_NE(puff, nullptr);
    ASSERT_EQ(puff->particles.size(), 1u);
    engine::ParticleSystem* flakes = puff->particles[0].Get();
    // A quarter of a second, half the lifetime, so the effect must still be out and have
    // particles. The 30 frames after that bring it to 0.75 seconds, past the 0.5 limit.
    for (int f = 0; f < 15; ++f) runtime->Frame(1.0f / 60.0f);
    EXPECT_TRUE(puff->gameObject().activeSelf());
    EXPECT_GT(flakes->particleCount(), 0);
    for (int f = 0; f < 30; ++f) runtime->Frame(1.0f / 60.0f);
    EXPECT_FALSE(puff->gameObject().activeSelf()) << "back in its pool after 0.5 s";
    EXPECT_FALSE(flakes->isEmitting());

    // Handed out again it plays afresh and keeps its lifetime.
    PooledParticleEffect* again = pool::Create(*puffSource, engine::Vector3(0.0f), true);
    // The same pointer shows that the pool handed out the returned object and did not build
    // another, so `flakes` still belongs to it.
    ASSERT_EQ(again, puff);
    EXPECT_TRUE(flakes->isEmitting());
    // Forty frames are about 0.67 seconds: enough only if the lifetime is counted anew from this
    // second use.
    for (int f = 0; f < 40; ++f) runtime->Frame(1.0f / 60.0f);
    EXPECT_FALSE(again->gameObject().activeSelf());

    PooledParticleEffect* lasting = pool::Create(*lastingSource, engine::Vector3(0.0f), true);
    ASSERT_NE(lasting, nullptr);
    for (int f = 0; f < 600; ++f) runtime->Frame(1.0f / 60.0f);
    EXPECT_TRUE(lasting->gameObject().activeSelf()) << "a lifetime of 0 never runs out";
    lasting->Remove();
    runtime->Frame(1.0f / 60.0f);
    EXPECT_FALSE(lasting->gameObject().activeSelf()) << "removed by someone else";
    runtime.reset();  // the pools' objects go before the folder that holds the pools' assets
}
