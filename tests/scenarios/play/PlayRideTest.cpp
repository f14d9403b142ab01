// Ten minutes of autoplay on a few seeds: the rider collects pickups along the way and
// completes challenges of several kinds, still never under the ground; and each kind of
// challenge is within reach of a good player in a few minutes, in a calm and in the weather that
// cycles on its own for a player without a camera.

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/PlayStatistics.h"
#include "game/weather/WeatherController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

/// The game scene with the weather's own drivers running as they do for a player without a
/// camera (a scene ridden on its own keeps them at rest otherwise).
void WeatherCyclesOnItsOwn(nlohmann::json& scene) {
    for (nlohmann::json& object : scene["objects"]) {
        if (object.value("name", "") != "WeatherOnItsOwn") continue;
        nlohmann::json& components = object["components"];
        for (auto it = components.begin(); it != components.end(); ++it)
            if (it->value("type", "") == "WeatherWithoutFace") {
                components.erase(it);
                return;
            }
    }
    FAIL() << "the game scene has no weather of its own to cycle";
}

}  // namespace

TEST(PlayRideTest, TenMinutesCollectPickupsAndCompleteChallengesOfEveryKind) {
    std::set<std::string> kindsSeen;
    // Game seconds from a challenge's start to its completion, by kind, over every ride.
    std::map<std::string, std::vector<double>> durations;
    int completedInAll = 0;
    struct Ride {
        std::uint32_t seed;
        bool cycle;
    };
    const Ride rides[] = {Ride{2, false}, Ride{9, false}, Ride{23, false}, Ride{41, false},
                          Ride{5, true},  Ride{17, true}, Ride{31, true},  Ride{64, true}};
    for (const Ride r : rides) {
        const std::uint32_t seed = r.seed;
        const std::string when =
            "seed " + std::to_string(seed) + (r.cycle ? " in the weather cycle" : " calm");
        moodslope::scenarios::RideSetup setup;
        setup.seed = seed;
        if (r.cycle) setup.editScene = WeatherCyclesOnItsOwn;
        moodslope::scenarios::HeadlessRide ride(setup);
        ride.Ride(1.0 / 60.0);
        float stormiest = 0.0f;
        ChallengeController* controller = ChallengeController::instance();
        ASSERT_NE(controller, nullptr) << when;
        double startedAt = 0.0;
        auto started =
            controller->onChallengeStart.Listen([&](Challenge*) { startedAt = engine::Time::time(); });
        auto done = controller->onChallengeCompleted.Listen(
            [&](Challenge* c) { durations[c->kindName()].push_back(engine::Time::time() - startedAt); });
        for (int minute = 0; minute < 10; ++minute) {
            for (int second = 0; second < 60; ++second) {
                ride.Ride(1.0);
                stormiest = std::max(stormiest, WeatherController::CurrentIntensity());
            }
        }
        if (r.cycle) {
            EXPECT_GT(stormiest, 0.8f) << when << ": the weather never turned stormy";
        } else {
            EXPECT_LT(stormiest, 0.05f) << when << ": the calm ride was not calm";
        }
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
        EXPECT_GE(play.challengesStarted, completed) << when;
        EXPECT_LE(play.challengesStarted, completed + 1)
            << when << ": only the running one may be unfinished";
        // Height and speed wait for one big moment, and their requirements ease when it does not
        // come: no challenge takes much over three minutes, so ten minutes hold at least three.
        EXPECT_GE(completed, 3) << when;
        completedInAll += completed;
        EXPECT_EQ(ride.Figures().ride.belowGroundSteps, 0) << when;
    }
    // A challenge takes a good player a minute or two, and a cooldown follows each: more than
    // four in ten minutes on average.
    EXPECT_GE(completedInAll, 4.5 * static_cast<double>(std::size(rides)));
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
