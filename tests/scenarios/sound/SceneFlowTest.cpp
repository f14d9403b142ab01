// The game's scene flow with its real scenes: it opens on the launch card, rides into the game
// scene through the transition, and a restart brings a fresh run the same way.

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/time/Time.h"
#include "game/flow/GameController.h"
#include "game/ride/RideStatistics.h"
#include "modules/scenecontrol/SceneController.h"
#include "modules/scenecontrol/SceneTransitionController.h"
#include "modules/scenecontrol/SceneTransitionEntity.h"
#include "modules/timecontrol/TimeMorpher.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using WispModules::SceneControl::SceneController;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::SetDefaultPath(folder_ / "settings.json");
        runtime_ = std::make_unique<engine::Runtime>();
        engine::Random::InitState(3);  // the same hills every run
        ASSERT_TRUE(engine::SceneLoader::Install(runtime_->scenes()));
        ASSERT_NE(runtime_->scenes().LoadSceneNow(0), nullptr);
    }
    void TearDown() override { runtime_.reset(); }
    // Frames until `done` holds (at most `seconds`); the frames it took.
    template <class F>
    int RunUntil(F&& done, float seconds) {
        int frames = 0;
        while (!done() && frames < static_cast<int>(seconds * 60.0f)) {
            runtime_->Frame(kFrame);
            ++frames;
            // The curtain counts as closed once its effects have brought it fully in.
            const auto* curtain =
                engine::FindObjectOfType<WispModules::SceneControl::SceneTransitionEntity>();
            const bool closed = curtain && curtain->state == WispModules::Entities::EntityState::visible;
            curtainClosed_ = curtainClosed_ || closed;
            if (closed) fadeWhileClosed_ = std::max(fadeWhileClosed_, FadeDecibels());
        }
        return frames;
    }
    /// The transition's fade on the game's mixer, in decibels.
    static float FadeDecibels() {
        float db = 1000.0f;
        if (auto* mixer = engine::Assets::Load<engine::AudioMixer>("data/audio/Mixer"))
            mixer->GetFloat("FadeVolume", db);
        return db;
    }
    static bool InGame() { return GameController::exists() && !SceneController::instance()->isLoading; }

    testsupport::PrivateTempDir folder_{"moodslope-flow"};
    std::unique_ptr<engine::Runtime> runtime_;
    bool curtainClosed_ = false;
    float fadeWhileClosed_ = -1000.0f;  // the loudest the fade was while the curtain was closed
};

}  // namespace

TEST_F(SceneFlowTest, TheGameOpensOnTheLaunchCardAndRidesIntoTheGameThroughTheCurtain) {
    EXPECT_EQ(runtime_->scenes().activeScene()->name(), "launch");
    EXPECT_FALSE(GameController::exists());
    const int frames = RunUntil(InGame, 10.0f);
    ASSERT_TRUE(InGame()) << "reached the game scene by itself";
    EXPECT_GT(frames, 18) << "the launch card shows for its authored 0.3 s first";
    EXPECT_TRUE(curtainClosed_) << "through a closed curtain";
    runtime_->Frame(kFrame);
    EXPECT_EQ(engine::FindObjectOfType<WispModules::SceneControl::SceneTransitionController>(), nullptr);
    EXPECT_EQ(runtime_->scenes().sceneCount(), 1) << "the game scene alone";
    const auto scenes = engine::RunStats::Collect()["scenes"];
    EXPECT_EQ(scenes["loaded"], nlohmann::ordered_json({"launch", "transition", "game"}));
    EXPECT_EQ(scenes["transitions"], 1);
}

TEST_F(SceneFlowTest, ARestartBringsAFreshRunThroughTheTransition) {
    ASSERT_GT(RunUntil(InGame, 10.0f), 0);
    GameController* first = GameController::instance();
    first->StartPlaying();
    RunUntil([] { return false; }, 4.0f);
    ASSERT_GT(engine::FindObjectOfType<RideStatistics>()->totals.distance, 5.0) << "the first run rode";
    first->PauseGame();
    RunUntil([] { return false; }, 1.0f);
    curtainClosed_ = false;
    ASSERT_NE(SceneController::instance()->RestartMainScene(), nullptr);
    RunUntil([] { return false; }, 0.1f);
    RunUntil(InGame, 5.0f);
    ASSERT_TRUE(InGame());
    EXPECT_TRUE(curtainClosed_);
    EXPECT_LE(fadeWhileClosed_, -80.0f) << "the sound is faded out behind the closed curtain";
    runtime_->Frame(kFrame);
    EXPECT_FLOAT_EQ(FadeDecibels(), 0.0f) << "and back to full once the curtain is open";
    GameController* fresh = GameController::instance();
    EXPECT_FALSE(fresh->isStarted()) << "a fresh run waits for its start";
    EXPECT_LT(engine::FindObjectOfType<RideStatistics>()->totals.distance, 1.0);
    // The paused run's factor went with it: only the base and the new run's factor are left.
    EXPECT_EQ(WispModules::TimeControl::TimeMorpher::instance()->timeScales().size(), 2u);
    fresh->StartPlaying();
    RunUntil([] { return false; }, 3.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the old pause does not hold the new run";
    EXPECT_EQ(engine::RunStats::Collect()["scenes"]["transitions"], 2);
}
