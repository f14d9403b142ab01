// The run's start, pause and resume through the time control's product of factors.

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/time/Time.h"
#include "game/flow/GameController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kFrame = 1.0f / 64.0f;

class GameFlowTest : public ::testing::Test {
protected:
    GameFlowTest() {
        engine::Input::SetSource(input);
        engine::Runtime::Batch batch(runtime);
        game = engine::GameObject::Create("Controllers")->AddComponent<GameController>();
        game->timeSpeedSpeedUp = 2.0f;   // 0 to 1 in half a second
        game->timeSpeedSlowDown = 4.0f;  // 1 to 0 in a quarter
    }

    /// Runs frames and returns the time scale after each.
    std::vector<float> Frames(int count) {
        std::vector<float> scales;
        for (int i = 0; i < count; ++i) {
            runtime.Frame(kFrame);
            scales.push_back(engine::Time::timeScale());
        }
        return scales;
    }

    void Tap(engine::KeyCode key) {
        input->Press(key);
        runtime.Frame(kFrame);
        input->Release(key);
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
    GameController* game = nullptr;
};

}  // namespace

TEST_F(GameFlowTest, TheWorldStandsStillUntilStartThenTimeRisesLinearly) {
    auto& physics = runtime.System<engine::PhysicsSystem>();
    int starts = 0;
    bool startedWhenRaised = false;
    game->onGameStart.Subscribe([&] {
        ++starts;
        startedWhenRaised = game->isStarted();
    });
    Frames(30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(physics.stepCount(), 0);
    EXPECT_FALSE(game->gameplayInputAllowed());
    EXPECT_EQ(starts, 0);

    Tap(engine::KeyCode::Return);
    EXPECT_TRUE(game->isStarted());
    EXPECT_EQ(starts, 1) << "onGameStart is raised when play starts";
    EXPECT_TRUE(startedWhenRaised) << "what begins with the run sees it started";
    EXPECT_FALSE(game->gameplayInputAllowed()) << "the press that starts is no dive";
    Tap(engine::KeyCode::Return);  // start again while playing: no second start
    EXPECT_EQ(starts, 1);
    const auto scales = Frames(40);
    EXPECT_TRUE(game->gameplayInputAllowed());
    // 2 per second of unscaled time: 1/32 per frame, reaching 1 after 32 frames and staying.
    for (std::size_t i = 1; i < scales.size(); ++i) {
        if (scales[i - 1] < 1.0f) {
            EXPECT_NEAR(scales[i] - scales[i - 1], std::min(1.0f / 32.0f, 1.0f - scales[i - 1]), 1e-5f);
        }
    }
    EXPECT_EQ(scales.back(), 1.0f);
    EXPECT_GT(physics.stepCount(), 0);
}

TEST_F(GameFlowTest, PauseAndResumeEaseFromWhereverTheScaleStands) {
    Tap(engine::KeyCode::Space);  // Space starts too
    Frames(40);
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);
    Tap(engine::KeyCode::Escape);
    EXPECT_TRUE(game->isPaused());
    EXPECT_FALSE(game->gameplayInputAllowed());
    auto down = Frames(4);  // a sixteenth per frame: 1 -> 0.75 over four frames, then resumed
    Tap(engine::KeyCode::Escape);
    EXPECT_FALSE(game->isPaused());
    const float turned = engine::Time::timeScale();
    auto up = Frames(40);
    EXPECT_GT(turned, 0.5f);  // it never jumped to 0 or back to 1
    EXPECT_LT(turned, 1.0f);
    float previous = turned;
    for (float s : up) {
        EXPECT_LE(s - previous, 1.0f / 32.0f + 1e-5f);  // rises again at the speed-up rate
        EXPECT_GE(s, previous);
        previous = s;
    }
    EXPECT_EQ(up.back(), 1.0f);
    for (std::size_t i = 1; i < down.size(); ++i) EXPECT_NEAR(down[i - 1] - down[i], 1.0f / 16.0f, 1e-5f);
}

TEST_F(GameFlowTest, ADestroyedControllerReleasesItsFactor) {
    Frames(3);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Destroy(&game->gameObject());
    Frames(2);  // the time control drops the destroyed factor at its next update
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A fresh controller (a new run) starts from its own frozen factor.
    auto* next = engine::GameObject::Create("Controllers")->AddComponent<GameController>();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(next->isStarted());
}
