// Ten minutes of autoplay on a few seeds: the rider collects pickups along the way and
// completes challenges of several kinds, still never under the ground; and each kind of
// challenge is within reach of a good player in a few minutes.

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/PlayStatistics.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

TEST(PlayRideTest, TenMinutesCollectPickupsAndCompleteChallengesOfEveryKind) {
    std::set<std::string> kindsSeen;
    // Game seconds from a challenge's start to its completion, by kind, over every seed.
    std::map<std::string, std::vector<double>> durations;
    for (std::uint32_t seed : {2u, 9u, 23u, 41u}) {
        const std::string when = "seed " + std::to_string(seed);
        moodslope::scenarios::HeadlessRide ride(seed);
        ride.Ride(1.0 / 60.0);
        ChallengeController* controller = ChallengeController::instance();
        ASSERT_NE(controller, nullptr) << when;
        double startedAt = 0.0;
        auto started =
            controller->onChallengeStart.Listen([&](Challenge*) { startedAt = engine::Time::time(); });
        auto done = controller->onChallengeCompleted.Listen(
            [&](Challenge* c) { durations[c->kindName()].push_back(engine::Time::time() - startedAt); });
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
        EXPECT_GE(play.completed.size(), 3u) << when << ": too few kinds were within reach";
        EXPECT_GE(play.challengesStarted, completed) << when;
        EXPECT_LE(play.challengesStarted, completed + 1)
            << when << ": only the running one may be unfinished";
        // A challenge takes a good player a minute or two, and a cooldown follows each.
        EXPECT_GE(completed, 5) << when;
        EXPECT_EQ(ride.Figures().ride.belowGroundSteps, 0) << when;
    }
    EXPECT_EQ(kindsSeen,
              (std::set<std::string>{"airTime", "distance", "height", "jumps", "pickups", "velocity"}));
    for (auto& [kind, times] : durations) {
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("%-9s n %2zu  min %6.1f  median %6.1f  max %6.1f s\n", kind.c_str(), times.size(),
                    times.front(), median, times.back());
        EXPECT_LE(median, 180.0) << kind << " is out of a good player's reach";
        EXPECT_GE(median, 20.0) << kind << " is over before the player noticed it";
    }
}
