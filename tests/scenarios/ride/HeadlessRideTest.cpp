// The whole ride, headless with the scripted player: ten simulated minutes on three seeds, and
// the same seed giving the same ride.

#include "engine/physics/PhysicsUnits.h"
#include "engine/time/Time.h"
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
