// The interface as it is heard: the shipped game scene's buttons tick when the pointer comes
// over them and every screen that comes in swishes (its appearing effect), driven by the mouse through the
// scripted input source (the window's path) and mixed through the loopback device.

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameController.h"
#include "modules/soundcontrol/Sound.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSamplesPerFrame = kRate / 60;

class InterfaceSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::SetDefaultPath(folder_ / "settings.json");
        engine::Screen::SetSize(1280, 720);
        runtime_ = std::make_unique<engine::Runtime>();
        ASSERT_TRUE(runtime_->System<engine::AudioSystem>().OpenLoopback(kRate));
        engine::Input::SetSource(input_);
        engine::SceneLoader::Install(runtime_->scenes());
        ASSERT_TRUE(runtime_->scenes().LoadSceneNow(runtime_->scenes().BuildIndexOf("game")));
        Frames(3);
    }
    void TearDown() override { runtime_.reset(); }

    /// Runs frames and keeps the loudest sample mixed meanwhile.
    void Frames(int n) {
        std::vector<float> block(2 * kSamplesPerFrame);
        for (int i = 0; i < n; ++i) {
            runtime_->Frame(1.0f / 60);
            runtime_->System<engine::AudioSystem>().RenderLoopback(block.data(), kSamplesPerFrame);
            for (float s : block) loudest_ = std::max(loudest_, std::abs(s));
        }
    }
    static int Played(const char* name) {
        const auto played = engine::RunStats::Collect()["audio"]["byName"];
        return played.contains(name) ? played[name].get<int>() : 0;
    }
    static engine::Vector2 Centre(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        if (!o) return {-1, -1};
        engine::Canvas::ForceUpdateCanvases();
        const auto c = o->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return engine::Vector2((c[0] + c[2]) * 0.5f);
    }

    testsupport::PrivateTempDir folder_{"moodslope-interface-sound"};
    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<engine::ScriptedInputSource> input_ = std::make_shared<engine::ScriptedInputSource>();
    float loudest_ = 0.0f;
};

}  // namespace

TEST_F(InterfaceSoundTest, AButtonTicksOnceWhenThePointerComesOverIt) {
    for (const char* name : {"data/sounds/hover", "data/sounds/screen_change"}) {
        const auto* sound = engine::Assets::Load<WispModules::SoundControl::Sound>(name);
        ASSERT_NE(sound, nullptr) << name;
        ASSERT_NE(sound->clip(), nullptr) << name;
        EXPECT_GT(sound->clip()->frameCount(), 0u) << name << " has samples to play";
    }
    input_->SetMouse({5, 5});
    Frames(10);
    const int before = Played("hover");
    loudest_ = 0.0f;
    input_->SetMouse(Centre("StartButton"));
    Frames(10);
    EXPECT_EQ(Played("hover"), before + 1) << "coming over the button ticks";
    EXPECT_GT(loudest_, 0.01f) << "and the tick is heard";
    input_->SetMouse(Centre("StartButton") + engine::Vector2(3, 2));
    Frames(10);
    EXPECT_EQ(Played("hover"), before + 1) << "moving on the button is silent";
    input_->SetMouse({5, 5});
    Frames(10);
    input_->SetMouse(Centre("StartButton"));
    Frames(10);
    EXPECT_EQ(Played("hover"), before + 2) << "leaving and coming back ticks again";
}

TEST_F(InterfaceSoundTest, EveryScreenChangeThatGoesThroughSwishesOnce) {
    const int before = Played("screen_change");
    input_->SetMouse(Centre("StartButton"));
    Frames(1);
    input_->SetMouseButton(0, true);
    Frames(3);
    input_->SetMouseButton(0, false);
    Frames(60);  // the old screen slides out first, then the new one comes in
    ASSERT_TRUE(GameController::instance()->isStarted());
    EXPECT_EQ(Played("screen_change"), before + 1) << "start screen to the ride: one change, one swish";
    const auto screens = engine::RunStats::Collect()["screens"];
    const int switches = screens["switches"].get<int>();
    GameController::instance()->PauseGame();
    Frames(60);  // the old screen slides out first, then the new one comes in
    GameController::instance()->UnpauseGame();
    Frames(60);  // the old screen slides out first, then the new one comes in
    const int passed = engine::RunStats::Collect()["screens"]["switches"].get<int>() - switches;
    ASSERT_GT(passed, 0);
    EXPECT_EQ(Played("screen_change"), before + 1 + passed) << "one swish for every change that went through";
}
