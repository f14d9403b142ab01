// The challenge panel, indicator and reward stream of the real game scene, ridden headless:
// the texts, the effects that progress fires, the slow motion that keeps its real length and
// the particles that charge the rider's boost.

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeBoostParticleController.h"
#include "game/challenges/ChallengeBoostParticleSpawner.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/ChallengeIndicatorController.h"
#include "game/challenges/ChallengeInterfaceController.h"
#include "game/challenges/ChallengeProgressBar.h"
#include "game/challenges/ChallengeText.h"
#include "game/player/PlayerChallengeBoostController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/ride/AutoplayController.h"
#include "modules/dynamicvariables/ModeRelocator.h"
#include "modules/entities/Entity.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/screencontrol/ValueBar.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using WispModules::ObjectEffects::EffectEventSystem;

constexpr double kFrame = 1.0 / 60.0;

// A challenge whose progress moves only when the test sets it.
class ScriptedChallenge final : public Challenge {
public:
    const char* kindName() const override { return "scripted"; }
};

class ChallengePresentationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A rider who never dives: a dive on a rail would spend a partial charge at once.
        moodslope::scenarios::RideSetup setup;
        setup.seed = 4;
        setup.autoplay = AutoplayStyle::none;
        ride = std::make_unique<moodslope::scenarios::HeadlessRide>(setup);
        ride->Ride(1.0);  // the run has started and the gameplay screen is up
        controller = ChallengeController::instance();
        ASSERT_NE(controller, nullptr);
        panel = engine::FindObjectOfType<ChallengeInterfaceController>();
        indicator = engine::FindObjectOfType<ChallengeIndicatorController>();
        spawner = engine::FindObjectOfType<ChallengeBoostParticleSpawner>();
        ASSERT_NE(panel, nullptr) << "the gameplay screen has no challenge panel";
        ASSERT_NE(indicator, nullptr) << "the gameplay screen has no challenge indicator";
        ASSERT_NE(spawner, nullptr) << "the scene has no boost stream";
        ASSERT_NE(controller->rider(), nullptr);
        // Only the test's own challenge runs: the authored ones must not step in.
        controller->challenges = {&challenge};
        controller->firstChallengeDelay.Stop();
        controller->challengeCooldown.Stop();
        ASSERT_TRUE(controller->BindChallenges());
    }

    void TearDown() override {
        if (!controller) return;
        controller->challenges.clear();
        controller->activeChallenge = nullptr;
        controller->previousChallenge = nullptr;
    }

    void Start() {
        controller->activeChallenge = &challenge;
        controller->StartChallenge();
    }

    std::string PanelText() const { return panel->textChallengeDescription->text; }
    std::string IndicatorText() const { return indicator->textProgress->text; }

    static long long Fired(const char* name) {
        const auto stats = EffectEventSystem::instance().Stats();
        return stats["byEvent"].contains(name) ? stats["byEvent"][name].get<long long>() : 0;
    }

    std::unique_ptr<moodslope::scenarios::HeadlessRide> ride;
    ScriptedChallenge challenge;
    ChallengeController* controller = nullptr;
    ChallengeInterfaceController* panel = nullptr;
    ChallengeIndicatorController* indicator = nullptr;
    ChallengeBoostParticleSpawner* spawner = nullptr;
};

}  // namespace

// The panel writes the progress on every step that moves it, and keeps the last text while the
// digits stay: whatever the order of values, it must read as printf writes each one.
TEST(ChallengeFormat, ReadsAsPrintfWritesEachValueWhateverCameBefore) {
    ScriptedChallenge challenge;
    const auto printed = [](int digits, float v) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", digits, static_cast<double>(v));
        return std::string(text);
    };
    struct Run {
        int decimals;
        std::vector<float> values;
    };
    const Run runs[] = {
        // Rounding boundaries from either side, ties (0.25 is exact), signs and -0.
        {1,
         {12.31f, 12.34f, 12.3499f, 12.35f, 12.36f, 0.25f, 0.26f, 0.24f, 0.0f, -0.0f, -0.04f, 0.04f, -0.06f}},
        {0, {0.4f, 0.5f, 0.6f, 1.5f, 2.5f, 2.49f, -0.4f, -0.0f, 0.0f, 1e9f, 1e9f + 64.0f}},
        {2, {1.005f, 1.004f, 1.006f, std::nanf(""), std::numeric_limits<float>::infinity(), 3.14159f}},
        // The same value under other digits is written anew.
        {1, {3.14159f}},
        {3, {3.14159f}},
    };
    for (const Run& run : runs) {
        challenge.decimals = run.decimals;
        for (float v : run.values)
            EXPECT_EQ(challenge.Format(v), printed(run.decimals, v)) << run.decimals << " " << v;
    }
    // A fine walk up and down a range, as a height climbs and falls.
    challenge.decimals = 1;
    for (int i = -300; i <= 3000; ++i) {
        const float v = static_cast<float>(i) * 0.0173f;
        ASSERT_EQ(challenge.Format(v), printed(1, v)) << v;
    }
    for (int i = 3000; i >= -300; i -= 7) {
        const float v = static_cast<float>(i) * 0.0173f;
        ASSERT_EQ(challenge.Format(v), printed(1, v)) << v;
    }
}

TEST_F(ChallengePresentationTest, ThePanelAndIndicatorShowTheDescriptionAndTheProgressOverTheRequiredAmount) {
    struct Case {
        float required;
        int decimals;
        float progress;
        const char* atStart;
        const char* afterProgress;
        const char* indicatorAtStart;
        const char* indicatorAfter;
    };
    const Case cases[] = {
        {6.0f, 1, 2.5f, "Fly - 0/6", "Fly - 2.5/6", "0/6", "2.5/6"},
        {60.0f, 0, 12.0f, "Fly - 0/60", "Fly - 12/60", "0/60", "12/60"},
        // One step to go: no count in the panel, and no progress event before completion.
        {1.0f, 0, 0.0f, "Fly", "Fly", "0/1", "0/1"},
        // A jump below the level it left: no negative height, an empty bar.
        {30.0f, 1, -3.8f, "Fly - 0/30", "Fly - 0.0/30", "0/30", "0.0/30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atStart);
        challenge.challengeDescription = "Fly";
        challenge.requiredProgress = c.required;
        challenge.decimals = c.decimals;
        Start();
        EXPECT_EQ(PanelText(), c.atStart);
        EXPECT_EQ(IndicatorText(), c.indicatorAtStart);
        if (c.progress != 0.0f) challenge.SetProgress(c.progress);
        EXPECT_EQ(PanelText(), c.afterProgress);
        EXPECT_EQ(IndicatorText(), c.indicatorAfter);
        ride->Ride(2.0);
        EXPECT_TRUE(panel->entityChallenge->toVisible()) << "the panel did not come up";
        const auto* bar = engine::FindObjectOfType<ChallengeProgressBar>();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->bar.Get(), nullptr);
        EXPECT_NEAR(bar->bar->percentage(), std::max(c.progress, 0.0f) / c.required, 1e-4f)
            << "the bar did not follow";
        challenge.SetProgress(c.required);
        ASSERT_FALSE(challenge.isActive());
        controller->challengeCooldown.Stop();
        ride->Ride(3.0);  // the celebration ends and the panel goes
    }
}

TEST_F(ChallengePresentationTest, ProgressFiresOneIncreasePerShownStepAndADeclineOnlyOnceAfterAnIncrease) {
    challenge.challengeDescription = "Fly";
    challenge.requiredProgress = 10.0f;
    // Each firing reaches the panel's controller and the panel itself.
    const struct {
        int decimals;
        long long increases;
    } cases[] = {{0, 1}, {1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decimals);
        challenge.decimals = c.decimals;
        Start();
        const long long before = Fired("ET-Increase");
        for (float p : {0.4f, 0.9f, 1.2f}) challenge.SetProgress(p);
        EXPECT_EQ(Fired("ET-Increase") - before, 2 * c.increases);

        const long long declines = Fired("ET-Decrease");
        challenge.SetProgress(0.5f);
        challenge.SetProgress(0.2f);
        EXPECT_EQ(Fired("ET-Decrease") - declines, 2) << "a decline after an increase shows once";
        challenge.SetProgress(1.0f);
        challenge.SetProgress(0.0f);
        EXPECT_EQ(Fired("ET-Decrease") - declines, 4) << "a new increase arms the decline again";
        challenge.SetProgress(10.0f);
        controller->challengeCooldown.Stop();
        ride->Ride(3.0);
    }
}

TEST_F(ChallengePresentationTest, SlowMotionKeepsThePresentationAndCelebrationToTheirRealLength) {
    challenge.challengeDescription = "Fly";
    challenge.requiredProgress = 5.0f;
    auto* relocator = panel->textRelocator.Get();
    ASSERT_NE(relocator, nullptr);
    const float presentFor = panel->presentTime.time.value();
    ASSERT_GT(presentFor, 0.2f);
    ASSERT_LT(panel->presentTimeScale, 1.0f);

    Start();
    EXPECT_EQ(relocator->useMode, 0) << "the description is presented in its first place";
    double real = 0.0, game = 0.0;
    float slowest = 1.0f;
    while (relocator->mode.value() == 0 && real < 10.0) {
        ride->Ride(kFrame);
        real += engine::Time::unscaledDeltaTime();
        game += engine::Time::deltaTime();
        slowest = std::min(slowest, engine::Time::timeScale());
    }
    EXPECT_NEAR(real, presentFor, 2.0 * kFrame) << "the presentation's length followed the slowed game";
    EXPECT_LT(game, 0.8 * real) << "the game did not slow down while the challenge was presented";
    EXPECT_NEAR(slowest, panel->presentTimeScale, 0.05f);
    ride->Ride(2.0);
    EXPECT_EQ(relocator->useMode, 1) << "the description did not move aside";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the presentation left the game slowed";

    // Completion: the checkbox, a slow motion of its own length, then the panel goes.
    challenge.SetProgress(5.0f);
    EXPECT_TRUE(panel->entityCheckbox->toVisible());
    const float celebrateFor = panel->completeTime.time.value();
    real = 0.0;
    slowest = 1.0f;
    while (real < celebrateFor - kFrame) {
        ride->Ride(kFrame);
        real += engine::Time::unscaledDeltaTime();
        slowest = std::min(slowest, engine::Time::timeScale());
    }
    EXPECT_NEAR(slowest, panel->completeTimeScale, 0.05f);
    ride->Ride(2.0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(panel->entityChallenge->toVisible()) << "the panel stayed after the celebration";
}

TEST_F(ChallengePresentationTest, AStreamOfParticlesFliesToTheRiderAndOnlyTheLastChargesTheBoostFully) {
    PlayerChallengeBoostController* boost = controller->rider()->challengeBoost.Get();
    ASSERT_NE(boost, nullptr);
    ASSERT_EQ(spawner->particleCount, 10) << "the table below expects the authored ten";
    challenge.requiredProgress = 1.0f;
    Start();
    challenge.SetProgress(1.0f);  // completes at once

    std::vector<float> charges;
    double real = 0.0, firstArrival = -1.0;
    float closestStart = 1e9f, flight = 0.0f;
    while (!boost->isCharged && real < 10.0) {
        ride->Ride(kFrame);
        real += engine::Time::unscaledDeltaTime();
        if (boost->charge > 0.0f && (charges.empty() || boost->charge != charges.back())) {
            charges.push_back(boost->charge);
            if (firstArrival < 0.0) firstArrival = real;
        }
        // A particle in flight lies between the top of the view and the rider.
        std::vector<ChallengeBoostParticleController*> flying;
        engine::FindObjectsOfType(flying);
        for (auto* p : flying)
            if (p->toVisible() && p->spawner() == spawner) {
                flight = p->moveTime.time.value();
                closestStart = std::min(closestStart, p->transform().position().y -
                                                          controller->rider()->transform().position().y);
            }
    }
    ASSERT_TRUE(boost->isCharged) << "the last particle never arrived";
    ASSERT_EQ(charges.size(), 10u);
    for (std::size_t i = 0; i < charges.size(); ++i)
        EXPECT_NEAR(charges[i], 0.1f * static_cast<float>(i + 1), 1e-5f) << "particle " << i + 1;
    EXPECT_EQ(spawner->boostsCharged, 1);
    // Nothing arrives before the delay and one flight: the stream keeps its real pace.
    ASSERT_GT(flight, 0.0f);
    EXPECT_GE(firstArrival + kFrame, spawner->spawnDelay.time.value() + flight);
    EXPECT_LT(closestStart, 1.0f) << "no particle came near the rider";
}

TEST_F(ChallengePresentationTest,
       ARequirementThatEasesAsItRunsIsShownAsItComesDownAndMetByTheProgressStanding) {
    challenge.challengeDescription = "Fly {} high";
    challenge.requiredProgress = 30.0f;
    challenge.decimals = 1;
    // Full for a minute, then down to 0.7 of itself over the next ninety seconds.
    challenge.requiredFactorOverTime = engine::AnimationCurve::Linear(60.0f, 1.0f, 150.0f, 0.7f);
    double startedAt = 0.0;
    double completedAt = 0.0;
    const engine::Subscription done =
        controller->onChallengeCompleted.Listen([&](Challenge*) { completedAt = engine::Time::time(); });
    Start();
    startedAt = engine::Time::time();
    challenge.SetProgress(22.0f);

    struct Step {
        float seconds;
        float required;
    };
    // Between these moments nothing sets the progress: the texts follow the requirement alone.
    for (const Step& step : {Step{30.0f, 30.0f}, Step{90.0f, 27.0f}, Step{120.0f, 24.0f}}) {
        SCOPED_TRACE(step.seconds);
        while (challenge.isActive() && challenge.secondsRunning() < step.seconds) ride->Ride(kFrame);
        ASSERT_TRUE(challenge.isActive());
        const std::string required = ChallengeText::Number(challenge.required());
        EXPECT_NEAR(challenge.required(), step.required, 0.1f);
        EXPECT_EQ(PanelText(), "Fly " + required + " high - 22.0/" + required);
        EXPECT_EQ(IndicatorText(), "22.0/" + required);
    }
    // At 0.733 of 30 (140 s) the requirement reaches the 22 already flown.
    while (challenge.isActive() && engine::Time::time() - startedAt < 200.0) ride->Ride(0.25);
    EXPECT_FALSE(challenge.isActive()) << "the progress standing never met the eased requirement";
    EXPECT_NEAR(completedAt - startedAt, 140.0, 2.0);
}
