// The game scene's own screens, driven as a player would: the mouse, the keyboard and the pad
// through the scripted input source (the window's path), headless.

#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/world/WorldProgressionController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using engine::KeyCode;

struct GameScreensTest : ::testing::Test {
    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "moodslope-screens-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::Settings::SetDefaultPath(folder / "settings.json");
        engine::Screen::SetSize(1280, 720);
        runtime = std::make_unique<engine::Runtime>();
        engine::Input::SetSource(input);
        engine::SceneLoader::Install(runtime->scenes());
        ASSERT_TRUE(runtime->scenes().LoadSceneNow(runtime->scenes().BuildIndexOf("game")));
        Frames(3);
    }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(folder);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(1.0f / 60);
    }
    GameController& game() { return *GameController::instance(); }
    bool diving() { return WorldProgressionController::instance()->player()->isTouchDown; }
    std::string OpenScreens() { return engine::RunStats::Collect()["screens"]["open"].dump(); }

    /// The centre of an object's rectangle, in pixels.
    engine::Vector2 Centre(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        if (!o) return {-1, -1};
        // A screen that just opened is laid out before its next use; read it laid out.
        engine::Canvas::ForceUpdateCanvases();
        const auto c = o->GetComponent<engine::RectTransform>()->GetWorldCorners();
        return engine::Vector2((c[0] + c[2]) * 0.5f);
    }
    /// Clicks an object with the mouse; true if nothing was a dive meanwhile.
    bool Click(const std::string& name) {
        input->SetMouse(Centre(name));
        Frames(1);
        bool dived = false;
        input->SetMouseButton(0, true);
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            dived |= diving();
        }
        input->SetMouseButton(0, false);
        Frames(1);
        dived |= diving();
        return !dived;
    }
    void Tap(KeyCode key) {
        input->Press(key);
        Frames(1);
        input->Release(key);
        Frames(1);
    }
};

TEST_F(GameScreensTest, TheMouseAloneStartsPausesAndResumes) {
    EXPECT_EQ(OpenScreens(), R"(["StartScreen"])");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Click("StartButton")) << "the click that starts is no dive";
    EXPECT_TRUE(game().isStarted());
    EXPECT_EQ(OpenScreens(), R"(["GameplayScreen"])");
    Frames(60);
    // Holding the pause button is no dive either.
    EXPECT_TRUE(Click("PauseButton"));
    EXPECT_TRUE(game().isPaused());
    EXPECT_EQ(OpenScreens(), R"(["PauseScreen"])");
    EXPECT_TRUE(Click("ResumeButton"));
    EXPECT_FALSE(game().isPaused());
    EXPECT_EQ(OpenScreens(), R"(["GameplayScreen"])");
    // A finger on the ride dives.
    input->TouchDown(0, {640, 300});
    Frames(2);
    EXPECT_TRUE(diving());
    input->TouchUp(0);
    Frames(2);
    const auto stats = engine::RunStats::Collect();
    EXPECT_EQ(stats["screens"]["switches"], 4);
    EXPECT_EQ(stats["screens"]["blocked"], 0);
    EXPECT_EQ(stats["flow"].dump(), R"({"started":true,"paused":false})");
}

TEST_F(GameScreensTest, AButtonSwellsWhilePressedAndClicksOnRelease) {
    // The pause screen, with the world stopped: the button's feel runs on interface time.
    ASSERT_TRUE(Click("StartButton"));
    Frames(60);
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_TRUE(game().isPaused());
    Frames(60);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    auto clicks = [] {
        const auto played = engine::RunStats::Collect()["audio"]["byName"];
        return played.contains("click") ? played["click"].get<int>() : 0;
    };
    const int clicksBefore = clicks();
    engine::Transform& button = engine::GameObject::Find("ResumeButton")->transform();
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f);
    input->SetMouse(Centre("ResumeButton"));
    Frames(1);
    input->SetMouseButton(0, true);
    Frames(30);
    EXPECT_GT(button.localScale().x, 1.03f) << "held, it has swelled";
    EXPECT_LT(button.localScale().x, 1.1f) << "only a little";
    EXPECT_EQ(clicks(), clicksBefore) << "a press alone is silent";
    // Dragged off and let go: no click, and the button settles back on the open screen.
    input->SetMouse({10, 10});
    Frames(1);
    input->SetMouseButton(0, false);
    Frames(60);
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f) << "it settles back";
    EXPECT_EQ(clicks(), clicksBefore);
    EXPECT_TRUE(game().isPaused());
    EXPECT_TRUE(Click("ResumeButton"));
    EXPECT_EQ(clicks(), clicksBefore + 1) << "the click is heard";
    EXPECT_FALSE(game().isPaused());
    // The click closed its screen at once; the next pause shows the button at rest.
    Frames(60);
    ASSERT_TRUE(Click("PauseButton"));
    EXPECT_FLOAT_EQ(button.localScale().x, 1.0f) << "no swell left over from the last click";
}

TEST_F(GameScreensTest, TheKeyboardAloneGoesThroughTheTutorialAndTheRide) {
    // Down picks the first control, two more the tutorial, Enter opens it, Enter goes back.
    for (int i = 0; i < 3; ++i) Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);
    EXPECT_EQ(OpenScreens(), R"(["TutorialScreen"])");
    EXPECT_FALSE(game().isStarted()) << "Enter on a control is not a start";
    // The chapters: Back does nothing on the first, Next pages on, past the last one the
    // start screen comes back.
    auto shown = [](const char* chapter) { return engine::GameObject::Find(chapter) != nullptr; };
    EXPECT_TRUE(shown("ChapterDive"));
    Tap(KeyCode::DownArrow);  // Back
    Tap(KeyCode::Return);
    EXPECT_TRUE(shown("ChapterDive"));
    Tap(KeyCode::RightArrow);  // Next
    Tap(KeyCode::Return);
    EXPECT_TRUE(shown("ChapterCrest"));
    EXPECT_FALSE(shown("ChapterDive"));
    Tap(KeyCode::Return);
    EXPECT_TRUE(shown("ChapterWeather"));
    Tap(KeyCode::Return);
    EXPECT_EQ(OpenScreens(), R"(["StartScreen"])");
    // Space starts; held on, it is still no dive until pressed again.
    input->Press(KeyCode::Space);
    Frames(20);
    EXPECT_TRUE(game().isStarted());
    EXPECT_FALSE(diving());
    input->Release(KeyCode::Space);
    Frames(1);
    input->Press(KeyCode::Space);
    Frames(2);
    EXPECT_TRUE(diving());
    input->Release(KeyCode::Space);
    Tap(KeyCode::Escape);
    EXPECT_TRUE(game().isPaused());
    EXPECT_EQ(OpenScreens(), R"(["PauseScreen"])");
    Tap(KeyCode::Escape);
    EXPECT_FALSE(game().isPaused());
}

TEST_F(GameScreensTest, TheGamepadAloneStartsPausesAndPicksResume) {
    Tap(KeyCode::GamepadDown);  // selects Start
    Tap(KeyCode::GamepadA);
    EXPECT_TRUE(game().isStarted());
    Frames(30);
    Tap(KeyCode::GamepadStart);
    EXPECT_TRUE(game().isPaused());
    Tap(KeyCode::GamepadDown);
    Tap(KeyCode::GamepadUp);
    Tap(KeyCode::GamepadA);  // Resume, the top of the pause menu
    EXPECT_FALSE(game().isPaused());
    EXPECT_EQ(OpenScreens(), R"(["GameplayScreen"])");
}

TEST_F(GameScreensTest, FrameRateSwitchesApplyAndAreStoredAtOnce) {
    ASSERT_TRUE(Click("SettingsButton"));
    EXPECT_EQ(OpenScreens(), R"(["SettingsScreen"])");
    struct Step {
        const char* control;
        int rate;
    };
    // On, another on (the first goes off by itself), then off again: back to the default.
    const Step steps[] = {{"Framerate30", 30}, {"FramerateUncapped", -1}, {"FramerateUncapped", 60}};
    for (const Step& s : steps) {
        Click(s.control);
        EXPECT_EQ(engine::Application::targetFrameRate(), s.rate) << s.control;
        EXPECT_EQ(engine::Settings::Default().GetInt("framerate", 0), s.rate) << s.control;
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.json")) << "saved at once";
    Click("BackButton");
    EXPECT_EQ(OpenScreens(), R"(["StartScreen"])");
}

}  // namespace
