// One simulated hour of the whole ride on a seed, headless with the scripted player: the rider
// stays on the ground, no value goes non-finite, the ground pool stays small, and the process
// does not grow after its first minute. Each seed runs in its own process, so the memory
// figure is the ride's own.

#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <cstdint>

using moodslope::scenarios::HeadlessRide;
using moodslope::scenarios::ResidentBytes;
using moodslope::scenarios::RideFigures;

namespace {

class SoakTest : public ::testing::TestWithParam<std::uint32_t> {};

}  // namespace

TEST_P(SoakTest, AnHourOnTheGroundWithFlatMemory) {
    HeadlessRide ride(GetParam());
    ride.Ride(60.0);
    const std::int64_t afterAMinute = ResidentBytes();
    ASSERT_GT(afterAMinute, 0) << "no memory figure on this system";
    ride.Ride(3600.0 - 60.0);
    const std::int64_t afterAnHour = ResidentBytes();
    const RideFigures f = ride.Figures();

    EXPECT_NEAR(f.simulatedSeconds, 3600.0, 0.1);
    EXPECT_EQ(f.ride.belowGroundSteps, 0);
    EXPECT_EQ(f.ride.nonFiniteValues, 0);
    EXPECT_GT(f.ride.recenters, 50) << "an hour of riding crosses the world's bound many times";
    // Bounded however long the ride: the chain covers the view (which backs far away on the
    // highest jumps) and the pieces it shed when it came back in wait in the pool.
    EXPECT_LE(f.maxActivePieces, 8);
    EXPECT_LE(f.maxPooledPieces, 6);
    EXPECT_LE(afterAnHour - afterAMinute, 2 * 1024 * 1024)
        << "resident memory after a minute " << afterAMinute << ", after an hour " << afterAnHour;
}

INSTANTIATE_TEST_SUITE_P(ThreeSeeds, SoakTest, ::testing::Values(1u, 7u, 42u));
