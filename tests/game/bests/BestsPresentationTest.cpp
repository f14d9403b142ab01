// The bests where the player sees them, in the real game scene ridden headless: the start
// screen's list of stored bests, and the banner that celebrates each best a run beats, once.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/bests/BestBeatenCelebration.h"
#include "game/bests/BestsEntry.h"
#include "game/bests/BestsPanel.h"
#include "game/ride/RideBests.h"
#include "modules/entities/Entity.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/screencontrol/EntityEmptyList.h"
#include "modules/screencontrol/ListController.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"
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

const char* const kNone = "No best run yet: every run sets one to beat";

/// What the start screen's bests show: each element's value and label in slot order
/// ("1234 m/farthest 23 m/highest"), or the empty note's line while that is showing.
std::string PanelShows() {
    const auto* panel = engine::FindObjectOfType<BestsPanel>(true);
    if (!panel) return "(no bests panel on the start screen)";
    auto* list = panel->gameObject().GetComponent<WispModules::ScreenControl::ListController>();
    if (!list) return "(the bests panel has no list)";
    std::string shown;
    for (const auto* slot : list->slots()) {
        const auto* entry = dynamic_cast<const BestsEntry*>(slot->element);
        if (!entry) return "(a slot without a best in it)";
        shown += (shown.empty() ? "" : " ") + entry->value->text + "/" + entry->label->text;
    }
    const auto* empty = panel->gameObject().GetComponent<WispModules::ScreenControl::EntityEmptyList>();
    const WispModules::Entities::Entity* note = empty ? empty->targetEntity.Get() : nullptr;
    const auto* line = note ? note->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!line) return shown + "(no empty note)";
    // Seen: heading for visible, switched on, and not faded out.
    const auto* fade = note->gameObject().GetComponent<engine::CanvasGroup>();
    if (note->toVisible() && note->gameObject().activeSelf() && (!fade || fade->alpha > 0.5f))
        shown += (shown.empty() ? "" : " + note: ") + line->text;
    return shown;
}

long long Successes() {
    const auto stats = WispModules::ObjectEffects::EffectEventSystem::instance().Stats();
    return stats["byEvent"].contains("ET-Success") ? stats["byEvent"]["ET-Success"].get<long long>() : 0;
}

}  // namespace

TEST(BestsPresentationTest, TheStartScreenListsTheStoredBestsOrSaysThereAreNoneYet) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {R"({"bestDistance": 1234.7, "bestHeight": 23.2, "bestSpeed": 41.9, "bestChallenges": 6})",
         "1234 m/farthest 23 m/highest 41 m/s/fastest 6/challenges"},
        // A best never set is left out rather than shown as 0.
        {R"({"bestDistance": 800, "bestSpeed": 30, "bestChallenges": 1})",
         "800 m/farthest 30 m/s/fastest 1/challenge"},
        {"", kNone},
        // Unreadable values count as none.
        {R"({"bestDistance": "far", "bestHeight": -4})", kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HeadlessRide ride(Stored(c.stored));
        ride.Ride(1.0 / 60.0);
        EXPECT_EQ(PanelShows(), c.shown);
    }
}

// The start screen showing again (here on coming back from the settings) reads the bests anew:
// new elements take the old ones' places, and the old ones leave.
TEST(BestsPresentationTest, TheStartScreenShowingAgainShowsTheBestsStoredSince) {
    using WispModules::ScreenControl::ScreenBase;
    using WispModules::ScreenControl::ScreenSwitchControl;
    using WispModules::ScreenControl::ScreenSwitchResult;
    HeadlessRide ride(Stored(R"({"bestDistance": 500})"));
    ride.Ride(0.5);
    ASSERT_EQ(PanelShows(), "500 m/farthest");
    // The run is over: from here on only the test stores bests.
    auto* keeper = engine::FindObjectOfType<RideBestsController>();
    ASSERT_NE(keeper, nullptr);
    keeper->SetEnabled(false);
    auto* list = engine::FindObjectOfType<BestsPanel>(true)
                     ->gameObject()
                     .GetComponent<WispModules::ScreenControl::ListController>();
    const auto* first = list->slots().at(0)->element;
    // Closed screens are switched off: looked up among inactive objects too.
    auto screen = [](const std::string& name) -> ScreenBase* {
        std::vector<ScreenBase*> screens;
        engine::FindObjectsOfType(screens, true);
        for (ScreenBase* s : screens)
            if (s->gameObject().name() == name) return s;
        return nullptr;
    };
    ASSERT_EQ(ScreenSwitchControl::OpenScreen(screen("SettingsScreen"), true), ScreenSwitchResult::passed);
    ride.Ride(0.5);
    // What a run that ended meanwhile would have stored.
    RideBests{.distance = 2400.5, .height = 12.0f, .speed = 0.0f, .challenges = 0}.Write(
        engine::Settings::Default());
    ASSERT_EQ(ScreenSwitchControl::OpenScreen(screen("StartScreen"), true), ScreenSwitchResult::passed);
    ride.Ride(1.0);
    EXPECT_EQ(PanelShows(), "2400 m/farthest 12 m/highest");
    EXPECT_NE(list->slots().at(0)->element, first) << "the old element stayed";
    std::vector<BestsEntry*> entries;
    engine::FindObjectsOfType(entries, true);
    EXPECT_EQ(entries.size(), 3u) << "the old element was left behind (the template and two bests expected)";

    // Everything forgotten: the elements go and the note says there is none.
    RideBests{}.Write(engine::Settings::Default());
    ASSERT_EQ(ScreenSwitchControl::OpenScreen(screen("SettingsScreen"), true), ScreenSwitchResult::passed);
    ride.Ride(0.5);
    ASSERT_EQ(ScreenSwitchControl::OpenScreen(screen("StartScreen"), true), ScreenSwitchResult::passed);
    ride.Ride(1.0);
    EXPECT_EQ(PanelShows(), kNone);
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
