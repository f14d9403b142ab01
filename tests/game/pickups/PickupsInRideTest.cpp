// Pickups in the real game scene, ridden headless: rows scheduled by new ground, collection
// by the rider's collider, the rising pitch, removal far behind and recentering.

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/pickups/PickupController.h"
#include "game/pickups/PickupSpawnController.h"
#include "game/pickups/PickupSpawnGroup.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "modules/screeneffects/ScreenShake.h"
#include "modules/screeneffects/ScreenShakeManager.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

namespace {

class PickupsInRideTest : public ::testing::Test {
protected:
    // The ride member is built before this body runs, so the scene is there to be searched. The
    // subscriptions are declared after the counters and the ride, so they are destroyed first and
    // no listener outlives what it writes to.
    PickupsInRideTest() {
        spawner = engine::FindObjectOfType<PickupSpawnController>();
        world = WorldProgressionController::instance();
        rider = world ? world->player() : nullptr;
        collected = PickupController::onPickup.Listen([this] { ++pickups; });
        spawned = PickupController::onPickupSpawned.Listen([this] { ++laid; });
    }

    // The lookups are checked here because a constructor cannot use ASSERT macros. A fatal failure
    // in SetUp also keeps the test body from running on null pointers.
    void SetUp() override {
        ASSERT_NE(spawner, nullptr) << "the game scene lays no pickups";
        ASSERT_NE(rider, nullptr);
        ASSERT_FALSE(spawner->spawnGroups.empty());
        // The tests need a path group at the front of the list, since its spawnPickup is the
        // template for MakePickup.
        group = dynamic_cast<PickupSpawnGroupPath*>(spawner->spawnGroups.front());
        ASSERT_NE(group, nullptr);
        ASSERT_NE(group->spawnPickup, nullptr);
        ride.Ride(1.0 / 60.0);  // every component started
    }

    /// A pickup of the authored template at world `at`, laid where rows are laid.
    PickupController* MakePickup(engine::Vector3 at) {
        namespace Pool = WispModules::ObjectPooling::PoolObjectExtensionMethods;
        auto* source = dynamic_cast<PickupController*>(Pool::SourceOf(*group->spawnPickup));
        if (!source) return nullptr;
        // The position is passed relative to the spawner, which becomes the parent: with the
        // spawner at x 100, a pickup wanted at x 130 is given 30. This holds while the spawner is
        // neither rotated nor scaled.
        return Pool::Create(*source, at - spawner->transform().position(), &spawner->transform(), true);
    }

    moodslope::scenarios::HeadlessRide ride{11};
    PickupSpawnController* spawner = nullptr;
    WorldProgressionController* world = nullptr;
    PlayerCharacterController* rider = nullptr;
    PickupSpawnGroupPath* group = nullptr;
    int pickups = 0;
    int laid = 0;
    engine::Subscription collected;
    engine::Subscription spawned;
};

}  // namespace

TEST_F(PickupsInRideTest, OneRowPerIntervalOfNewGroundWithTheOvershootDropped) {
    // A constant interval makes the distance to the next row predictable, and the cleared queue
    // lets the test count only its own rows.
    spawner->spawnInterval.useConstant = true;
    spawner->spawnInterval.constant.SetConstant(30.0f);
    spawner->spawnQueue.clear();
    // Far past the generated ground, so every row scheduled waits in the queue and counts.
    const float far = spawner->lastGenerationX + 100000.0f;
    spawner->lastGenerationX = far;
    // The distance still left was drawn before the interval became constant, so it is used up
    // first. Going half a unit beyond it triggers one row, and the next draw gives exactly 30.
    spawner->AdvanceTo(far + spawner->remainingDistance() + 0.5f);  // lays one, draws 30 afresh
    ASSERT_EQ(spawner->spawnQueue.size(), 1u);
    EXPECT_FLOAT_EQ(spawner->remainingDistance(), 30.0f);

    const float before = spawner->lastGenerationX;
    // With 30 units left, an advance of 50 passes the mark by 20. The row is queued at the front
    // reached, before + 50, not at before + 30, and the next distance is a full 30 rather than 10.
    spawner->AdvanceTo(before + 50.0f);
    EXPECT_EQ(spawner->spawnQueue.size(), 2u) << "50 units of ground lay one row, not two";
    EXPECT_FLOAT_EQ(spawner->remainingDistance(), 30.0f) << "the 20-unit overshoot is not carried";
    EXPECT_FLOAT_EQ(spawner->spawnQueue.back().first, before + 50.0f);

    spawner->AdvanceTo(before + 40.0f);  // behind the front: nothing happens
    EXPECT_EQ(spawner->spawnQueue.size(), 2u);
    EXPECT_FLOAT_EQ(spawner->remainingDistance(), 30.0f);
}

TEST_F(PickupsInRideTest, AQueuedRowMovesWithTheWorldAndIsLaidOnceItsHillExists) {
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    ASSERT_NE(main, nullptr);
    // Just past the generated ground: no hill there yet.
    const float x = main->ground.back()->start().x + main->ground.back()->width + 5.0f;
    // SpawnAt reports false where there is no hill to lay on, which is the condition that makes a
    // row wait. The row is then queued by hand at the back, where the check after the recentering
    // looks for it.
    ASSERT_FALSE(group->SpawnAt(x, &spawner->transform()));
    spawner->spawnQueue.emplace_back(x, group);

    world->Recenter(-1, 0);
    ASSERT_FALSE(spawner->spawnQueue.empty());
    // Queued positions are plain numbers with no transform to carry them, so the recentering has
    // to shift them itself. With a bounds size of 1000, a row at 1240 would have to wait at 240.
    EXPECT_FLOAT_EQ(spawner->spawnQueue.back().first, x - world->worldBoundsSize);

    const int laidBefore = laid;
    // Rides at most 1800 frames, or 30 seconds, and stops as soon as the queue is empty.
    for (int frame = 0; frame < 60 * 30 && !spawner->spawnQueue.empty(); ++frame) ride.Ride(1.0 / 60.0);
    EXPECT_TRUE(spawner->spawnQueue.empty()) << "the row never found its hill";
    // An empty queue would also fit a row that was thrown away, so the count of laid pickups has
    // to rise too.
    EXPECT_GT(laid, laidBefore);
}

TEST_F(PickupsInRideTest, TheRiderCollectsOnContactAndAPickupBehindGoesWithoutAnEvent) {
    ride.Ride(1.0);
    const int before = pickups;
    // The Ref turns false once its pickup is gone, which is how the collection is checked below
    // without touching a dead pointer.
    engine::Ref<PickupController> hit(MakePickup(rider->transform().position()));
    ASSERT_TRUE(hit);
    ASSERT_NE(hit->pickupShake, nullptr) << "a collection shakes the view";
    // Read before the contact, because the pickup no longer exists afterwards.
    const float shakeStrength = hit->pickupShake->_strength.value();
    // Recognises this pickup's shakes by their strength among the live ones. Only the change in
    // the count matters, so a shake of equal strength that was already running does no harm.
    const auto pickupShakes = [&] {
        int live = 0;
        for (const auto& p : WispModules::ScreenEffects::ScreenShakeManager::instance()->players())
            if (p->isLive() && p->strength == shakeStrength) ++live;
        return live;
    };
    const int shakesBefore = pickupShakes();
    // Three frames rather than one, so that a second collection from the same overlap would show
    // up in the count.
    for (int frame = 0; frame < 3; ++frame) ride.Ride(1.0 / 60.0);
    EXPECT_EQ(pickups, before + 1) << "one overlap, one collection";
    EXPECT_EQ(pickupShakes(), shakesBefore + 1) << "one collection, one shake";
    EXPECT_FALSE(hit) << "a collected pickup leaves for good";

    IWorldView* view = world->view<IWorldView>();
    const GroundGeneratorController* main = GroundController::MainGroundLayer();
    ASSERT_TRUE(view && main);
    // Three units beyond the removal limit: with the view's left edge at 100 and a remove distance
    // of 50, the pickup is placed at 47.
    const engine::Vector3 behind(view->Left(0.0f) - main->removeDistance - 3.0f,
                                 rider->transform().position().y, 0.0f);
    engine::Ref<PickupController> left(MakePickup(behind));
    ASSERT_TRUE(left);
    ride.Ride(1.0 / 60.0);
    EXPECT_FALSE(left->toVisible()) << "a pickup far behind the view is removed";
    EXPECT_EQ(pickups, before + 1) << "and raises no event";
}

TEST_F(PickupsInRideTest, QuickCollectionsRiseInPitchUpToTheTopAndAPauseStartsOver) {
    engine::Collider2D* collider = rider->circleCollider.Get();
    ASSERT_NE(collider, nullptr);
    // 200 units above the rider, so contact cannot collect these pickups and the pitch moves only
    // through the direct calls below.
    const engine::Vector3 away = rider->transform().position() + engine::Vector3(0.0f, 200.0f, 0.0f);
    auto collect = [&] {
        PickupController* p = MakePickup(away);
        EXPECT_NE(p, nullptr);
        const float played = PickupController::pickupPitch;  // 0 means "start a series"
        if (p) p->CollectPickup(*collider);
        return played;
    };
    PickupController::ResetPitch();
    PickupController* probe = MakePickup(away);
    ASSERT_NE(probe, nullptr);
    const float start = probe->pitchStart, step = probe->pitchIncrease, top = probe->pitchMax;
    // Removed without being collected, so reading the authored pitch values does not start a
    // series.
    probe->Remove();

    collect();
    // The stored pitch is the one for the next pickup: with a start of 1 and a step of 0.1, the
    // first collection leaves 1.1 and the second 1.2.
    EXPECT_FLOAT_EQ(PickupController::pickupPitch, start + step);
    collect();
    EXPECT_FLOAT_EQ(PickupController::pickupPitch, start + 2 * step);
    for (int i = 0; i < 100; ++i) collect();
    EXPECT_FLOAT_EQ(PickupController::pickupPitch, top) << "never above the top";

    ride.Ride(probe->pitchTimeout + 0.5);
    collect();
    EXPECT_FLOAT_EQ(PickupController::pickupPitch, start + step) << "after a pause the series starts over";
}

TEST_F(PickupsInRideTest, LaidPickupsMoveWithTheWorldWhenItRecenters) {
    const engine::Vector3 at = rider->transform().position() + engine::Vector3(30.0f, 20.0f, 0.0f);
    engine::Ref<PickupController> p(MakePickup(at));
    ASSERT_TRUE(p);
    const engine::Vector3 riderBefore = rider->transform().position();
    world->Recenter(-1, 0);
    // No frame runs between the two readings, so the difference is the recentering alone. The
    // pickup must shift by the same amount to keep its place relative to the rider.
    const float riderMoved = rider->transform().position().x - riderBefore.x;
    ASSERT_NE(riderMoved, 0.0f);
    EXPECT_NEAR(p->transform().position().x - at.x, riderMoved, 1e-3f);
}

TEST_F(PickupsInRideTest, APickupOutOfSightShowsOnItsReturnExactlyWhatItWouldHaveShown) {
    IWorldView* view = world->view<IWorldView>();
    ASSERT_NE(view, nullptr);
    const engine::Vector3 seenAt = rider->transform().position() + engine::Vector3(10.0f, 20.0f, 0.0f);
    engine::Ref<PickupController> seen(MakePickup(seenAt));
    engine::Ref<PickupController> away(
        MakePickup(seenAt + engine::Vector3(view->Right(0.0f) + 400.0f, 0.0f, 0.0f)));
    ASSERT_TRUE(seen && away);
    // Twins: the same phases, and the same glow timer part-way through its interval.
    away->wobble.x = seen->wobble.x;
    away->outerWobble.x = seen->outerWobble.x;
    away->glowInterval.timer = seen->glowInterval.timer = 0.3f;
    away->glow = seen->glow = 0.0f;
    ride.Ride(8.0 / 60.0);  // each asks the view within eight frames
    // Taken once the far pickup has had time to find itself out of view, so any later change of
    // scale would be an update nobody sees.
    const engine::Vector3 restingScale = away->transform().localScale();
    ride.Ride(40.0 / 60.0);  // a glow starts and fades meanwhile
    ASSERT_TRUE(seen && away);
    EXPECT_NE(seen->transform().localScale(), restingScale) << "the one in view wobbles";
    EXPECT_EQ(away->transform().localScale(), restingScale) << "the one out of view shows nothing new";

    away->transform().SetPosition(seenAt + engine::Vector3(1.0f, 0.0f, 0.0f));
    // One frame more than the eight within which a pickup asks the view, so the returned one has
    // noticed that it is visible again.
    ride.Ride(9.0 / 60.0);
    ASSERT_TRUE(seen && away);
    // Compared exactly, not within a tolerance: the time spent out of view must lead to the very
    // values that frame-by-frame updates gave the twin.
    EXPECT_EQ(away->wobble.value, seen->wobble.value);
    EXPECT_EQ(away->outerWobble.value, seen->outerWobble.value);
    EXPECT_EQ(away->transform().localScale(), seen->transform().localScale());
    EXPECT_EQ(away->glow, seen->glow);
    ASSERT_FALSE(away->glowSprites.empty());
    // The sprite's alpha is checked as well as the glow value, since a correct value could still
    // leave an old picture on the sprite.
    EXPECT_EQ(away->glowSprites.front()->color.a, seen->glowSprites.front()->color.a);
}
