// The bests where the player sees them, in the real game scene ridden headless: the start
// screen's line of stored bests, and the banner that celebrates each best a run beats, once.

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/bests/BestBeatenCelebration.h"
#include "game/bests/BestsPanel.h"
#include "game/ride/RideBests.h"
#include "modules/entities/Entity.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using moodslope::scenarios::HeadlessRide;
using moodslope::scenarios::RideSetup;

RideSetup Stored(const std::string& settings) {
    RideSetup setup;
    setup.seed = 7;
    setup.storedSettings = settings;
    return setup;
}

std::string PanelLine() {
    const auto* panel = engine::FindObjectOfType<BestsPanel>(true);
    if (!panel) return "(no bests panel on the start screen)";
    const auto* text = panel->gameObject().GetComponent<engine::Text>();
    return text ? text->text : "(the bests panel has no text)";
}

long long Successes() {
    const auto stats = WispModules::ObjectEffects::EffectEventSystem::instance().Stats();
    return stats["byEvent"].contains("ET-Success") ? stats["byEvent"]["ET-Success"].get<long long>() : 0;
}

}  // namespace

TEST(BestsPresentationTest, TheStartScreenShowsTheStoredBestsOrSaysThereAreNoneYet) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {R"({"bestDistance": 1234.7, "bestHeight": 23.2, "bestSpeed": 41.9, "bestChallenges": 6})",
         "Best run   1234 m  \xC2\xB7  23 m high  \xC2\xB7  41 m/s  \xC2\xB7  6 challenges"},
        // A best never set is left out rather than shown as 0.
        {R"({"bestDistance": 800, "bestSpeed": 30})", "Best run   800 m  \xC2\xB7  30 m/s"},
        {"", "No best run yet: every run sets one to beat"},
        // Unreadable values count as none.
        {R"({"bestDistance": "far", "bestHeight": -4})", "No best run yet: every run sets one to beat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HeadlessRide ride(Stored(c.stored));
        ride.Ride(1.0 / 60.0);
        EXPECT_EQ(PanelLine(), c.shown);
    }
}

TEST(BestsPresentationTest, EachBeatenBestIsCelebratedOnceInTheOrderItFell) {
    // Low bests that a good ride passes within seconds; no challenge best stored yet.
    HeadlessRide ride(Stored(R"({"bestDistance": 150, "bestHeight": 3, "bestSpeed": 20})"));
    ride.Ride(1.0 / 60.0);
    auto* celebration = engine::FindObjectOfType<BestBeatenCelebration>(true);
    ASSERT_NE(celebration, nullptr) << "the gameplay screen celebrates no best";
    auto* bests = engine::FindObjectOfType<RideBestsController>();
    ASSERT_NE(bests, nullptr);

    std::vector<std::string> order;  // the run's bests in the order they fell
    std::vector<std::string> banners;
    const long long before = Successes();
    for (int frame = 0; frame < 60 * 40; ++frame) {
        ride.Ride(1.0 / 60.0);
        const RideBests run = bests->Run();
        for (const auto& [kind, beaten] : {std::pair<const char*, bool>{"distance", run.distance > 150.0},
                                           {"height", run.height > 3.0f},
                                           {"speed", run.speed > 20.0f}})
            if (beaten && std::find(order.begin(), order.end(), kind) == order.end()) order.push_back(kind);
        const std::string shown = celebration->text->text;
        if (celebration->banner->toVisible() && (banners.empty() || banners.back() != shown))
            banners.push_back(shown);
    }
    ASSERT_EQ(order.size(), 3u) << "the ride did not beat the low bests";
    EXPECT_EQ(celebration->celebrated(), order);
    EXPECT_EQ(Successes() - before, 3) << "a best was celebrated more than once";
    ASSERT_EQ(banners.size(), 3u);
    EXPECT_EQ(banners[0].rfind("New best " + order[0], 0), 0u) << banners[0];
    EXPECT_FALSE(celebration->banner->toVisible()) << "the banner stayed up";
    // The first challenge completed beats no stored best: there was none to beat.
    EXPECT_EQ(bests->atStart().challenges, 0);
}

TEST(BestsPresentationTest, AFirstRunWithNothingStoredCelebratesNothing) {
    HeadlessRide ride(Stored(""));
    ride.Ride(30.0);
    const auto* celebration = engine::FindObjectOfType<BestBeatenCelebration>(true);
    ASSERT_NE(celebration, nullptr);
    EXPECT_TRUE(celebration->celebrated().empty());
}
