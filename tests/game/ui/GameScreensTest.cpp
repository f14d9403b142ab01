// The game scene's own screens, driven as a player would: the mouse, the keyboard and the pad
// through the scripted input source (the window's path), headless.

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/view/HighscoresController.h"
#include "game/world/WorldProgressionController.h"
#include "modules/entities/EntityCore.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "modules/utilitycollection/GameEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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
        Settle();
        return !dived;
    }
    void Tap(KeyCode key) {
        input->Press(key);
        Frames(1);
        input->Release(key);
        Frames(1);
        Settle();
    }
    /// A screen change fades and slides the old screen out before the new one comes in: half a
    /// second covers both.
    void Settle() { Frames(30); }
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

TEST_F(GameScreensTest, TheTutorialsDotsShowTheChapterAndTurnToTheOnePressed) {
    auto shown = [](const char* chapter) { return engine::GameObject::Find(chapter) != nullptr; };
    auto dot = [](const char* name) {
        return engine::GameObject::Find(name)->GetComponent<WispModules::ScreenControl::ScreenInteractable>();
    };
    ASSERT_TRUE(Click("TutorialButton"));
    EXPECT_TRUE(dot("Dot1")->isSelected());
    ASSERT_TRUE(Click("Dot3"));
    EXPECT_TRUE(shown("ChapterWeather"));
    EXPECT_FALSE(shown("ChapterDive"));
    EXPECT_TRUE(dot("Dot3")->isSelected());
    EXPECT_FALSE(dot("Dot1")->isSelected()) << "one chapter at a time";
    ASSERT_TRUE(Click("Dot3"));
    EXPECT_TRUE(dot("Dot3")->isSelected()) << "pressed again, it stays the chapter shown";
    ASSERT_TRUE(Click("BackButton"));
    EXPECT_TRUE(shown("ChapterCrest"));
    EXPECT_TRUE(dot("Dot2")->isSelected());
    EXPECT_FALSE(dot("Dot3")->isSelected());
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Click("TutorialButton"));
    EXPECT_TRUE(shown("ChapterDive")) << "the tutorial starts over";
    EXPECT_TRUE(dot("Dot1")->isSelected());
    EXPECT_FALSE(dot("Dot2")->isSelected());
}

TEST_F(GameScreensTest, TheGamepadAloneStartsPausesAndPicksResume) {
    Tap(KeyCode::GamepadDown);  // selects Start
    Tap(KeyCode::GamepadA);
    EXPECT_TRUE(game().isStarted());
    Frames(30);
    Tap(KeyCode::GamepadStart);
    EXPECT_TRUE(game().isPaused());
    Tap(KeyCode::GamepadDown);  // Resume, the top of the pause menu
    Tap(KeyCode::GamepadDown);
    Tap(KeyCode::GamepadUp);
    Tap(KeyCode::GamepadA);
    EXPECT_FALSE(game().isPaused());
    EXPECT_EQ(OpenScreens(), R"(["GameplayScreen"])");
}

TEST_F(GameScreensTest, TheRunsKeysActOnlyOnTheirScreensAndBackLeavesTheTutorial) {
    // The tutorial (third in the menu) and the settings (second), each reached with the pad;
    // there Start, Enter with nothing selected and Space start nothing, and B or Escape go back.
    struct Case {
        const char* screen;
        int downs;
        KeyCode back;
    };
    for (const Case c :
         {Case{"TutorialScreen", 3, KeyCode::GamepadB}, Case{"TutorialScreen", 3, KeyCode::Escape},
          Case{"SettingsScreen", 2, KeyCode::GamepadB}}) {
        SCOPED_TRACE(c.screen);
        for (int i = 0; i < c.downs; ++i) Tap(KeyCode::GamepadDown);
        Tap(KeyCode::GamepadA);
        ASSERT_EQ(OpenScreens(), "[\"" + std::string(c.screen) + "\"]");
        Tap(KeyCode::GamepadStart);
        engine::EventSystem::current()->SetSelectedGameObject(nullptr);
        Tap(KeyCode::Return);
        Tap(KeyCode::Space);
        EXPECT_FALSE(game().isStarted());
        EXPECT_EQ(OpenScreens(), "[\"" + std::string(c.screen) + "\"]");
        Tap(c.back);
        EXPECT_EQ(OpenScreens(), R"(["StartScreen"])");
        engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    }
    Tap(KeyCode::GamepadStart);
    EXPECT_TRUE(game().isStarted()) << "on the start screen Start starts";
}

TEST_F(GameScreensTest, AControlTheKeysLeftOnAClosedScreenIsNotShownHoveredWhenItComesBack) {
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);
    ASSERT_EQ(OpenScreens(), R"(["SettingsScreen"])");
    Tap(KeyCode::DownArrow);
    engine::GameObject* left = engine::EventSystem::current()->currentSelectedGameObject();
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->transform().localScale().x, 1.03f, 1e-4f) << left->name() << " selected by the keys";
    Tap(KeyCode::Escape);
    ASSERT_EQ(OpenScreens(), R"(["StartScreen"])");
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);
    ASSERT_EQ(OpenScreens(), R"(["SettingsScreen"])");
    EXPECT_NE(engine::EventSystem::current()->currentSelectedGameObject(), left);
    EXPECT_FLOAT_EQ(left->transform().localScale().x, 1.0f) << left->name() << " is no longer selected";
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

// The screens' feel, frame by frame: the old screen fades and slides out and counts as hidden
// only when its effects are done, then the new one comes in the same way; each appearance
// swishes once. The pause screen does it with the world stopped.
TEST_F(GameScreensTest, ScreensSlideAndFadeAndCountAsShownOrHiddenOnlyWhenTheirEffectsEnd) {
    using WispModules::Entities::EntityState;
    // Hidden screens are switched off, so they are looked up among inactive objects too.
    std::vector<WispModules::ScreenControl::ScreenBase*> screens;
    engine::FindObjectsOfType(screens, true);
    auto screen = [&](const char* name) {
        for (auto* s : screens)
            if (s->gameObject().name() == name) return s;
        ADD_FAILURE() << "no screen " << name;
        return screens.front();
    };
    auto alpha = [&](const char* name) {
        const auto* group = screen(name)->gameObject().GetComponent<engine::CanvasGroup>();
        return group ? group->alpha : -1.0f;
    };
    auto height = [&](const char* name) {
        return screen(name)->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    };
    auto swishes = [] {
        const auto played = engine::RunStats::Collect()["audio"]["byName"];
        return played.contains("screen_change") ? played["screen_change"].get<int>() : 0;
    };
    struct Change {
        const char* button;
        const char* from;
        const char* to;
        float fromOut;  // the slide: where the old screen is once out of view
    } changes[] = {
        {"StartButton", "StartScreen", "GameplayScreen", -48.0f},
        {"PauseButton", "GameplayScreen", "PauseScreen", 36.0f},
    };
    Frames(30);
    for (const Change& c : changes) {
        SCOPED_TRACE(c.to);
        const int swishesBefore = swishes();
        input->SetMouse(Centre(c.button));
        Frames(1);
        input->SetMouseButton(0, true);
        Frames(2);
        input->SetMouseButton(0, false);
        // Out: the old screen is disappearing exactly while it is still partly in view.
        int out = 0, in = 0;
        bool middleSeen = false;
        for (int f = 0; f < 120 && screen(c.to)->state != EntityState::visible; ++f) {
            Frames(1);
            const EntityState from = screen(c.from)->state, to = screen(c.to)->state;
            if (from == EntityState::disappearing) {
                ++out;
                EXPECT_GT(alpha(c.from), 0.0f) << "still fading at frame " << f;
                middleSeen |= alpha(c.from) < 0.9f && alpha(c.from) > 0.1f && height(c.from) != 0.0f &&
                              height(c.from) != c.fromOut;
            } else {
                EXPECT_EQ(from, EntityState::hidden) << "frame " << f;
            }
            if (to == EntityState::appearing) {
                ++in;
                EXPECT_LT(alpha(c.to), 1.0f) << "still fading in at frame " << f;
                EXPECT_EQ(from, EntityState::hidden) << "the old screen went first";
            }
        }
        EXPECT_TRUE(middleSeen) << "seen half way, faded and slid part of the way";
        EXPECT_GE(out, 12) << "a quarter second out";
        EXPECT_GE(in, 12) << "a quarter second in";
        EXPECT_EQ(screen(c.to)->state, EntityState::visible);
        EXPECT_FLOAT_EQ(alpha(c.to), 1.0f);
        EXPECT_FLOAT_EQ(height(c.to), 0.0f) << "in place";
        EXPECT_FALSE(screen(c.from)->gameObject().activeSelf()) << "the hidden screen is switched off";
        EXPECT_FLOAT_EQ(height(c.from), c.fromOut) << "and waits out of place for its next appearance";
        EXPECT_EQ(swishes(), swishesBefore + 1) << "one swish for the screen that came in";
    }
    EXPECT_TRUE(game().isPaused());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause screen came in with the world stopped";
}

// Hover shows and ticks; a beaten high makes its read-out pulse and settle back.
TEST_F(GameScreensTest, HoverSwellsAButtonAndABeatenHighPulsesItsReadout) {
    auto ticks = [] {
        const auto played = engine::RunStats::Collect()["audio"]["byName"];
        return played.contains("hover") ? played["hover"].get<int>() : 0;
    };
    Frames(30);
    engine::Transform& start = engine::GameObject::Find("StartButton")->transform();
    input->SetMouse(Centre("StartButton"));
    Frames(30);
    EXPECT_NEAR(start.localScale().x, 1.03f, 1e-4f) << "hovered";
    EXPECT_EQ(ticks(), 1);
    input->SetMouse({5, 5});
    Frames(30);
    EXPECT_FLOAT_EQ(start.localScale().x, 1.0f) << "left alone again";

    // The keys' selection is the keyboard's hover: the same swell and tick, handed on.
    Tap(KeyCode::DownArrow);
    EXPECT_NEAR(start.localScale().x, 1.03f, 1e-4f) << "selected by the keys";
    EXPECT_EQ(ticks(), 2);
    Tap(KeyCode::DownArrow);
    EXPECT_FLOAT_EQ(start.localScale().x, 1.0f) << "the selection moved on";
    EXPECT_NEAR(engine::GameObject::Find("SettingsButton")->transform().localScale().x, 1.03f, 1e-4f);
    EXPECT_EQ(ticks(), 3);
    // The pointer over the selected control, then off it: it stays shown, as selected.
    input->SetMouse(Centre("SettingsButton"));
    Frames(30);
    input->SetMouse({5, 5});
    Frames(30);
    EXPECT_NEAR(engine::GameObject::Find("SettingsButton")->transform().localScale().x, 1.03f, 1e-4f);
    EXPECT_EQ(ticks(), 3) << "no second tick for the same control";
    Tap(KeyCode::UpArrow);

    ASSERT_TRUE(Click("StartButton"));
    engine::Transform& best = engine::GameObject::Find("HeightBest")->transform();
    auto* beaten =
        engine::Assets::Load<WispModules::UtilityCollection::GameEvent>("data/events/heightHighBeaten");
    ASSERT_NE(beaten, nullptr);
    // The shipped read-outs raise the events the pulses listen to; unhooked here, so the ride
    // itself beating a high cannot pulse meanwhile.
    auto* highs = engine::FindObjectOfType<HighscoresController>();
    ASSERT_NE(highs, nullptr);
    EXPECT_EQ(highs->heightHighBeaten, beaten);
    EXPECT_EQ(highs->speedHighBeaten,
              engine::Assets::Load<WispModules::UtilityCollection::GameEvent>("data/events/speedHighBeaten"));
    highs->heightHighBeaten = highs->speedHighBeaten = nullptr;
    Frames(60);  // any pulse of the start settles
    EXPECT_FLOAT_EQ(best.localScale().x, 1.0f);
    beaten->FireEvent();
    Frames(1);
    EXPECT_GT(best.localScale().x, 1.25f) << "the pulse jumps";
    Frames(15);
    EXPECT_LT(best.localScale().x, 1.25f);
    EXPECT_GT(best.localScale().x, 1.0f) << "and eases back";
    Frames(30);
    EXPECT_FLOAT_EQ(best.localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("SpeedBest")->transform().localScale().x, 1.0f)
        << "only the beaten one";
}

// The tutorial's pages change as a carousel: Next brings the next page in from the right while
// the old one leaves to the left, Back the other way round. A page counts as shown only once it
// has arrived, and its picture is out of focus while it moves.
TEST_F(GameScreensTest, TutorialPagesSlideInFromTheSideOfTheChangeAndAreWaitedFor) {
    using WispModules::Entities::EntityCore;
    using WispModules::Entities::EntityState;
    for (int i = 0; i < 3; ++i) Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);
    ASSERT_EQ(OpenScreens(), R"(["TutorialScreen"])");
    std::vector<EntityCore*> cores;
    engine::FindObjectsOfType(cores, true);
    auto page = [&](const char* name) -> EntityCore& {
        for (auto* core : cores)
            if (core->gameObject().name() == name) return *core;
        ADD_FAILURE() << "no page " << name;
        return *cores.front();
    };
    auto x = [&](const char* name) {
        return page(name).gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().x;
    };
    // The blur radius the page's picture draws with; 0 when it draws with its own material.
    auto blur = [&](const char* name) {
        const engine::Transform* picture = page(name).transform().Find("Picture");
        const auto* image = picture ? picture->gameObject().GetComponent<engine::UiImage>() : nullptr;
        if (!image) return -1.0f;
        return image->material && image->material->shader == "ui_blur" ? image->material->GetFloat("_Radius")
                                                                       : 0.0f;
    };
    struct Change {
        bool back;
        const char* from;
        const char* to;
        float side;  // where the new page comes from: +1 the right
    } changes[] = {
        {false, "ChapterDive", "ChapterCrest", 1.0f},
        {true, "ChapterCrest", "ChapterDive", -1.0f},
    };
    Tap(KeyCode::DownArrow);   // Back, the first control
    Tap(KeyCode::RightArrow);  // Next
    for (const Change& c : changes) {
        SCOPED_TRACE(c.to);
        if (c.back) Tap(KeyCode::LeftArrow);
        ASSERT_EQ(page(c.from).state, EntityState::visible);
        EXPECT_FLOAT_EQ(blur(c.from), 0.0f) << "a page at rest is sharp";
        input->Press(KeyCode::Return);
        int appearing = 0;
        bool crossing = false, soft = false;
        for (int f = 0; f < 120 && page(c.to).state != EntityState::visible; ++f) {
            Frames(1);
            if (f == 0) input->Release(KeyCode::Return);
            if (page(c.to).state != EntityState::appearing) continue;
            ++appearing;
            EXPECT_GE(x(c.to) * c.side, 0.0f) << "never from the other side, frame " << f;
            if (page(c.from).state == EntityState::disappearing) {
                crossing |= x(c.to) * c.side > 30.0f && x(c.from) * c.side < -30.0f;
                soft |= blur(c.from) > 2.0f;
            }
        }
        EXPECT_TRUE(crossing) << "the new page seen coming in while the old one goes out the other way";
        EXPECT_TRUE(soft) << "the leaving page's picture blurs";
        EXPECT_GE(appearing, 10) << "the page waits for its slide";
        EXPECT_EQ(page(c.to).state, EntityState::visible);
        EXPECT_FLOAT_EQ(x(c.to), 0.0f) << "in place";
        EXPECT_FLOAT_EQ(blur(c.to), 0.0f) << "and in focus";
        Settle();
        EXPECT_EQ(page(c.from).state, EntityState::hidden);
        EXPECT_FALSE(page(c.from).gameObject().activeSelf());
    }
    // Closed mid-way through a change and opened again: the first page, in place.
    Tap(KeyCode::RightArrow);
    input->Press(KeyCode::Return);
    Frames(3);
    input->Release(KeyCode::Return);
    ASSERT_TRUE(Click("CloseButton"));
    ASSERT_EQ(OpenScreens(), R"(["StartScreen"])");
    ASSERT_TRUE(Click("TutorialButton"));
    ASSERT_EQ(OpenScreens(), R"(["TutorialScreen"])");
    EXPECT_EQ(page("ChapterDive").state, EntityState::visible);
    EXPECT_FLOAT_EQ(x("ChapterDive"), 0.0f);
    EXPECT_EQ(page("ChapterCrest").state, EntityState::hidden);
}

// The start screen waits with the world stopped; its Start button still swells gently every
// few seconds, on the interface's own time, and only ever swells.
TEST_F(GameScreensTest, TheRestingStartButtonPulsesNowAndThenWhileTheWorldIsStopped) {
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Transform& start = engine::GameObject::Find("StartButton")->transform();
    float highest = 1.0f, lowest = 1.0f;
    int pulses = 0;
    bool swollen = false;
    for (int f = 0; f < 60 * 12; ++f) {
        Frames(1);
        const float scale = start.localScale().x;
        highest = std::max(highest, scale);
        lowest = std::min(lowest, scale);
        if (!swollen && scale > 1.02f) ++pulses;
        swollen = swollen ? scale > 1.001f : scale > 1.02f;
    }
    EXPECT_GE(pulses, 2) << "every few seconds";
    EXPECT_LE(pulses, 3);
    EXPECT_GT(highest, 1.03f);
    EXPECT_LT(highest, 1.08f) << "gently";
    EXPECT_GT(lowest, 0.995f) << "it swells and settles, never shrinks";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(game().isStarted());
}

// A screen slides as it comes and goes; its shade must cover the whole view all the way, or a
// band of the bare world shows along one edge.
TEST_F(GameScreensTest, AScreensShadeCoversTheWholeViewWhileTheScreenSlides) {
    struct Change {
        const char* button;
        const char* sliding;  // the screen watched as it slides out; none: just go on
    } changes[] = {{"StartButton", "StartScreen"}, {"PauseButton", nullptr}, {"ResumeButton", "PauseScreen"}};
    Frames(30);
    for (const Change& c : changes) {
        if (!c.sliding) {
            ASSERT_TRUE(Click(c.button));
            continue;
        }
        SCOPED_TRACE(c.sliding);
        // Found while shown: once hidden it is switched off and Find skips it.
        auto* screen = engine::GameObject::Find(c.sliding);
        ASSERT_NE(screen, nullptr);
        const auto* rect = screen->GetComponent<engine::RectTransform>();
        const auto* shade =
            screen->transform().Find("Shade")->gameObject().GetComponent<engine::RectTransform>();
        input->SetMouse(Centre(c.button));
        Frames(1);
        input->SetMouseButton(0, true);
        Frames(2);
        input->SetMouseButton(0, false);
        int moving = 0;
        for (int f = 0; f < 90; ++f) {
            Frames(1);
            if (!screen->activeInHierarchy() || rect->anchoredPosition() == engine::Vector2(0.0f)) continue;
            ++moving;
            engine::Canvas::ForceUpdateCanvases();
            const auto corners = shade->GetWorldCorners();
            EXPECT_LE(corners[0].x, 0.0f) << "frame " << f;
            EXPECT_LE(corners[0].y, 0.0f) << "frame " << f;
            EXPECT_GE(corners[2].x, 1280.0f) << "frame " << f;
            EXPECT_GE(corners[2].y, 720.0f) << "frame " << f;
        }
        EXPECT_GT(moving, 5) << "seen sliding";
    }
}

}  // namespace

namespace {

// sox's figure `name` ("RMS     amplitude", "Maximum amplitude") of `seconds` of `file` from `start`.
double SoxFigure(const std::filesystem::path& file, double start, double seconds, const std::string& name) {
    const std::string command = "sox '" + file.string() + "' -n trim " + std::to_string(start) + " " +
                                std::to_string(seconds) + " stat 2>&1";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        pclose(pipe);
    }
    const auto at = text.find(name + ":");
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + name.size() + 1);
}

// 16-bit stereo PCM, the plainest file sox reads.
void WriteWave(const std::filesystem::path& file, const std::vector<float>& stereo, int rate) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(stereo.size() * 2);
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2);
    u32(static_cast<std::uint32_t>(rate)), u32(static_cast<std::uint32_t>(rate) * 4), u16(4), u16(16);
    out.write("data", 4), u32(bytes);
    for (float v : stereo)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767)));
}

}  // namespace

// What a player hears of a screen change, mixed by the real sound system (OpenAL Soft's
// loopback) and measured by sox: the click on release and, once the old screen is out, the
// swish of the one coming in, over silence (music, ambience and the ride are muted).
TEST_F(GameScreensTest, AClickAndTheScreenChangeAreHeard) {
    if (std::system("command -v sox > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    constexpr int kRate = 44100, kPerFrame = kRate / 60;
    auto& audio = runtime->System<engine::AudioSystem>();
    ASSERT_TRUE(audio.OpenLoopback(kRate));
    for (const char* name : {"MusicVolume", "AmbienceVolume", "EffectsVolume"})
        engine::Assets::Load<WispModules::SoundControl::SoundMixerParameter>(
            std::string("data/audio/parameters/") + name)
            ->SetValue(0.0f);
    std::vector<float> mix;
    auto heard = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            runtime->Frame(1.0f / 60);
            const std::size_t at = mix.size();
            mix.resize(at + 2 * kPerFrame);
            audio.RenderLoopback(mix.data() + at, kPerFrame);
        }
    };
    // The mouse comes to rest on Start (its hover tick dies away), then clicks.
    input->SetMouse(Centre("StartButton"));
    heard(60);
    input->SetMouseButton(0, true);
    heard(3);
    input->SetMouseButton(0, false);
    const double released = static_cast<double>(mix.size()) / 2 / kRate;
    heard(60);
    const auto wave = folder / "screen-change.wav";
    WriteWave(wave, mix, kRate);

    const double quiet = SoxFigure(wave, released - 0.3, 0.25, "RMS     amplitude");
    const double click = SoxFigure(wave, released, 0.1, "Maximum amplitude");
    const double swish = SoxFigure(wave, released + 0.2, 0.3, "RMS     amplitude");
    EXPECT_LT(quiet, 0.001) << "silence while the button is held";
    EXPECT_GT(click, 0.05) << "the click on release";
    EXPECT_GT(swish, 0.005) << "the swish of the screen coming in";
    EXPECT_GT(SoxFigure(wave, released + 0.2, 0.3, "Maximum amplitude"), 0.03);
    EXPECT_LT(SoxFigure(wave, released + 0.2, 0.3, "Maximum amplitude"), 0.9) << "nothing clips";
    std::printf("held %.4f rms, click peak %.3f, swish %.4f rms\n", quiet, click, swish);
}
