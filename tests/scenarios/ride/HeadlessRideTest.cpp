// The whole ride, headless with the scripted player: ten simulated minutes on three seeds, the
// same seed giving the same ride, and hundreds of starts.

#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/time/Time.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PlayerCharacterController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

using moodslope::scenarios::HeadlessRide;
using moodslope::scenarios::RideFigures;

TEST(HeadlessRideTest, TenMinutesOnThreeSeedsStayOnTheGround) {
    for (std::uint32_t seed : {1u, 7u, 42u}) {
        HeadlessRide ride(seed);
        ride.Ride(600.0);
        const RideFigures f = ride.Figures();
        EXPECT_EQ(f.ride.belowGroundSteps, 0) << "seed " << seed;
        EXPECT_EQ(f.ride.nonFiniteValues, 0) << "seed " << seed;
        EXPECT_GE(f.ride.recenters, 1) << "seed " << seed;
        EXPECT_GT(f.ride.jumps, 0) << "seed " << seed;
        EXPECT_GT(f.ride.landings, 0) << "seed " << seed;
        EXPECT_GT(f.ride.distance, 5000.0) << "seed " << seed;  // it rides, it does not stall
        // The chain covers the view and no more, and pieces are reused rather than piling up.
        EXPECT_LE(f.maxActivePieces, 8) << "seed " << seed;
        EXPECT_LE(f.maxPooledPieces, 4) << "seed " << seed;
        // The fastest ride keeps well inside Box2D's travel cap for a step.
        EXPECT_LT(f.ride.maxSpeed * engine::Time::fixedDeltaTime(), 0.5f * engine::kMaxTravelPerStep)
            << "seed " << seed;
    }
}

TEST(HeadlessRideTest, TheSameSeedRidesTheSamePath) {
    RideFigures first, second;
    {
        HeadlessRide ride(7);
        ride.Ride(120.0);
        first = ride.Figures();
    }
    {
        HeadlessRide ride(7);
        ride.Ride(120.0);
        second = ride.Figures();
    }
    EXPECT_EQ(first.ride.pathHash, second.ride.pathHash);
    EXPECT_EQ(first.ride.jumps, second.ride.jumps);
    EXPECT_EQ(first.ride.distance, second.ride.distance);
    HeadlessRide other(8);
    other.Ride(120.0);
    EXPECT_NE(other.Figures().ride.pathHash, first.ride.pathHash);
}

// The first hill is drawn at random and can stand higher than the rider's authored place; a
// rider that starts inside it falls through forever. Every seed must start on top and land.
TEST(HeadlessRideTest, EverySeedStartsAboveTheGroundAndLands) {
    int startedInsideAHill = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        HeadlessRide ride(seed);
        // Before the first frame the first fill has run and the rider stands where authored.
        const auto* rider = engine::FindObjectOfType<PlayerCharacterController>();
        const GroundGeneratorController* ground = GroundController::MainGroundLayer();
        ASSERT_TRUE(rider && ground) << "seed " << seed;
        const engine::Vector3 spawn = rider->transform().position();
        const float radius = rider->circleCollider ? rider->circleCollider->radius() : 0.0f;
        float top = 0.0f;
        ASSERT_TRUE(ground->GetHighestGround(spawn.x - radius, spawn.x + radius, top)) << "seed " << seed;
        if (spawn.y - radius < top) ++startedInsideAHill;

        ride.Ride(4.0);
        const RideFigures f = ride.Figures();
        EXPECT_EQ(f.ride.belowGroundSteps, 0) << "seed " << seed;
        EXPECT_GE(f.ride.landings, 1) << "seed " << seed << " never reached the ground";
        EXPECT_EQ(f.ride.nonFiniteValues, 0) << "seed " << seed;
    }
    // The sweep must meet the case it guards against, or it proves nothing.
    EXPECT_GT(startedInsideAHill, 0);
}
