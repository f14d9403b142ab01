// Ten minutes of autoplay on a few seeds: the rider collects pickups along the way and
// completes challenges of several kinds, still never under the ground.

#include "engine/core/Runtime.h"
#include "game/challenges/PlayStatistics.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(PlayRideTest, TenMinutesCollectPickupsAndCompleteChallengesOfEveryKind) {
    std::set<std::string> kindsSeen;
    for (std::uint32_t seed : {2u, 9u, 23u}) {
        const std::string when = "seed " + std::to_string(seed);
        moodslope::scenarios::HeadlessRide ride(seed);
        ride.Ride(600.0);
        const auto* stats = engine::FindObjectOfType<PlayStatistics>();
        ASSERT_NE(stats, nullptr) << when;
        const PlayTotals& play = stats->totals;
        EXPECT_GT(play.pickupsSpawned, 100) << when;
        EXPECT_GT(play.pickups, play.pickupsSpawned / 4) << when << ": the rider misses most rows";
        EXPECT_LE(play.pickups, play.pickupsSpawned) << when;
        int completed = 0;
        for (const auto& [kind, count] : play.completed) {
            completed += count;
            kindsSeen.insert(kind);
        }
        EXPECT_GE(play.completed.size(), 4u) << when << ": too few kinds were within reach";
        EXPECT_GE(play.challengesStarted, completed) << when;
        EXPECT_LE(play.challengesStarted, completed + 1)
            << when << ": only the running one may be unfinished";
        EXPECT_GE(completed, 10) << when;
        EXPECT_EQ(ride.Figures().ride.belowGroundSteps, 0) << when;
    }
    EXPECT_EQ(kindsSeen,
              (std::set<std::string>{"airTime", "distance", "height", "jumps", "pickups", "velocity"}));
}
