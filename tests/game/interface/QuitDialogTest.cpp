// The quit dialog of the game scene, as a player meets it: the Quit buttons of the start and
// pause screens ask first, and the dialog answers the mouse, the keys and the pad alone, with
// nothing behind it taking input meanwhile.

#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "modules/screencontrol/ScreenDialog.h"
#include "modules/screencontrol/ScreenDialogButton.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::KeyCode;
using WispModules::ScreenControl::ScreenDialog;

struct QuitDialogTest : ::testing::Test {
    testsupport::PrivateTempDir folder{"moodslope-quit"};
    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();

    void SetUp() override {
        engine::Settings::SetDefaultPath(folder / "settings.json");
        engine::Screen::SetSize(1280, 720);
        engine::Application::ResetQuit();
        runtime = std::make_unique<engine::Runtime>();
        engine::Input::SetSource(input);
        engine::SceneLoader::Install(runtime->scenes());
        ASSERT_TRUE(runtime->scenes().LoadSceneNow(runtime->scenes().BuildIndexOf("game")));
        Frames(3);
    }
    void TearDown() override {
        runtime.reset();
        engine::Application::ResetQuit();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(1.0f / 60);
    }
    std::string OpenScreens() { return engine::RunStats::Collect()["screens"]["open"].dump(); }
    ScreenDialog* dialog() { return engine::FindObjectOfType<ScreenDialog>(true); }
    /// The dialog's button showing `label`, or null.
    engine::GameObject* DialogButton(const std::string& label) {
        for (auto& b : dialog()->buttons)
            if (b && b->gameObject().activeSelf() && b->buttonText->text == label) return &b->gameObject();
        return nullptr;
    }
    /// Each input is followed by time for the screens' own transitions (slides and fades).
    static constexpr int kSettle = 40;
    void ClickAt(engine::Vector2 at) {
        input->SetMouse(at);
        Frames(1);
        input->SetMouseButton(0, true);
        Frames(2);
        input->SetMouseButton(0, false);
        Frames(kSettle);
    }
    void Click(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        engine::Canvas::ForceUpdateCanvases();
        const auto c = o->GetComponent<engine::RectTransform>()->GetWorldCorners();
        ClickAt(engine::Vector2((c[0] + c[2]) * 0.5f));
    }
    void Tap(KeyCode key) {
        input->Press(key);
        Frames(1);
        input->Release(key);
        Frames(kSettle);
    }
    bool Selected(engine::GameObject* o) {
        return o && o->GetComponent<WispModules::ScreenControl::ScreenInteractable>()->isSelected();
    }
};

TEST_F(QuitDialogTest, TheMouseAsksBeforeQuittingAndStayKeepsEverything) {
    engine::GameObject* start = engine::GameObject::Find("StartButton");
    Click(engine::GameObject::Find("QuitButton"));
    EXPECT_FALSE(engine::Application::isQuitRequested()) << "Quit asks first";
    EXPECT_EQ(OpenScreens(), R"(["StartScreen","QuitDialog"])");
    EXPECT_EQ(engine::GameObject::Find("HeaderText")->GetComponent<engine::Text>()->text,
              "Leave the slopes?");
    ASSERT_NE(DialogButton("Quit"), nullptr);
    ASSERT_NE(DialogButton("Stay"), nullptr);

    // The start button behind the dialog is covered: a click on it does not start the run.
    Click(start);
    EXPECT_FALSE(GameController::instance()->isStarted());
    EXPECT_EQ(OpenScreens(), R"(["StartScreen","QuitDialog"])");

    Click(DialogButton("Stay"));
    EXPECT_EQ(OpenScreens(), R"(["StartScreen"])");
    EXPECT_FALSE(engine::Application::isQuitRequested());
    Click(start);
    EXPECT_TRUE(GameController::instance()->isStarted()) << "the start screen works again";

    // From the pause screen, Quit in the dialog quits.
    Tap(KeyCode::Escape);
    ASSERT_EQ(OpenScreens(), R"(["PauseScreen"])");
    Click(engine::GameObject::Find("QuitButton"));
    Click(DialogButton("Quit"));
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

TEST_F(QuitDialogTest, KeysAndThePadAnswerTheDialogAndNothingBehindIt) {
    for (int i = 0; i < 4; ++i) Tap(KeyCode::DownArrow);  // Start, Settings, How to ride, Quit
    Tap(KeyCode::Return);
    ASSERT_EQ(OpenScreens(), R"(["StartScreen","QuitDialog"])");
    EXPECT_TRUE(Selected(DialogButton("Stay"))) << "the safe answer is selected at once";

    // Neither the keys that start a run nor the arrows reach the start screen behind it.
    Tap(KeyCode::Space);
    Tap(KeyCode::UpArrow);
    Tap(KeyCode::LeftArrow);
    EXPECT_FALSE(GameController::instance()->isStarted());
    EXPECT_TRUE(Selected(DialogButton("Quit"))) << "left moves to the other answer";
    Tap(KeyCode::Escape);
    EXPECT_EQ(OpenScreens(), R"(["StartScreen"])") << "Escape closes the dialog without choosing";
    EXPECT_FALSE(engine::Application::isQuitRequested());

    // The pad alone: pause, down to Quit, A, left to Quit, A.
    Tap(KeyCode::GamepadStart);
    Frames(30);
    Tap(KeyCode::GamepadStart);
    ASSERT_EQ(OpenScreens(), R"(["PauseScreen"])");
    for (int i = 0; i < 4; ++i) Tap(KeyCode::GamepadDown);
    Tap(KeyCode::GamepadA);
    ASSERT_EQ(OpenScreens(), R"(["PauseScreen","QuitDialog"])");
    Tap(KeyCode::GamepadB);
    EXPECT_EQ(OpenScreens(), R"(["PauseScreen"])") << "B closes it; the game stays paused";
    EXPECT_TRUE(GameController::instance()->isPaused());
    Tap(KeyCode::GamepadA);  // the Quit button is still selected
    Tap(KeyCode::GamepadLeft);
    Tap(KeyCode::GamepadA);
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

}  // namespace

TEST_F(QuitDialogTest, AClickThatArrivesWithItsMoveStillAsks) {
    Click(engine::GameObject::Find("StartButton"));
    Frames(60);
    Tap(KeyCode::Escape);
    ASSERT_EQ(OpenScreens(), R"(["PauseScreen"])");
    input->SetMouse({100, 100});
    Frames(30);
    engine::GameObject* quit = nullptr;
    std::vector<WispModules::ScreenControl::ScreenInteractable*> controls;
    engine::FindObjectsOfType(controls);
    for (auto* o : controls)
        if (o->gameObject().name() == "QuitButton" && o->gameObject().activeInHierarchy()) quit = &o->gameObject();
    ASSERT_NE(quit, nullptr);
    engine::Canvas::ForceUpdateCanvases();
    const auto c = quit->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // The pointer lands on Quit and presses in the same frame, as a tap or a quick hand does:
    // the press finds the button with no frame of hovering before it.
    input->SetMouse(engine::Vector2((c[0] + c[2]) * 0.5f));
    input->SetMouseButton(0, true);
    Frames(1);
    input->SetMouseButton(0, false);
    Frames(kSettle);
    EXPECT_EQ(OpenScreens(), R"(["PauseScreen","QuitDialog"])");
}
