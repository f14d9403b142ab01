// The start screen's ghost rider switch, clicked with the mouse through the scripted input
// source on the shipped game scene: it flips the stored setting at once, shows which way it
// stands, and the run latches what it says when it starts.

#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/ride/GhostRider.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace {

class GhostRiderSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::SetDefaultPath(folder_ / "settings.json");
        engine::Screen::SetSize(1280, 720);
        runtime_ = std::make_unique<engine::Runtime>();
        engine::Input::SetSource(input_);
        engine::SceneLoader::Install(runtime_->scenes());
        ASSERT_TRUE(runtime_->scenes().LoadSceneNow(runtime_->scenes().BuildIndexOf("game")));
        Frames(3);
    }
    void TearDown() override { runtime_.reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->Frame(1.0f / 60);
    }
    void Click(const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        engine::Canvas::ForceUpdateCanvases();
        const auto c = o->GetComponent<engine::RectTransform>()->GetWorldCorners();
        input_->SetMouse(engine::Vector2((c[0] + c[2]) * 0.5f));
        Frames(1);
        input_->SetMouseButton(0, true);
        Frames(2);
        input_->SetMouseButton(0, false);
        Frames(2);
    }
    std::string Label() {
        return engine::GameObject::Find("GhostSwitch")->GetComponentInChildren<engine::Text>()->text;
    }
    nlohmann::json Stored() {
        return nlohmann::json::parse(std::ifstream(folder_ / "settings.json"), nullptr, false);
    }

    testsupport::PrivateTempDir folder_{"moodslope-ghost-switch"};
    std::unique_ptr<engine::Runtime> runtime_;
    std::shared_ptr<engine::ScriptedInputSource> input_ = std::make_shared<engine::ScriptedInputSource>();
};

}  // namespace

TEST_F(GhostRiderSwitchTest, AClickFlipsTheStoredSwitchAndTheRunKeepsWhatItSaidAtTheStart) {
    EXPECT_EQ(Label(), "Ghost rider: on") << "on until switched off";
    Click("GhostSwitch");
    EXPECT_EQ(Label(), "Ghost rider: off");
    EXPECT_EQ(Stored().value("ghostRider", -1), 0) << "stored at once";
    EXPECT_FALSE(GameController::instance()->isStarted()) << "the switch is no start";
    Click("GhostSwitch");
    EXPECT_EQ(Label(), "Ghost rider: on");
    EXPECT_EQ(Stored().value("ghostRider", -1), 1);
    Click("GhostSwitch");
    Click("StartButton");
    ASSERT_TRUE(GameController::instance()->isStarted());
    // Switched on again behind the running ride (by another copy of the game, say): this run
    // goes on as it started.
    GhostRiderController::SetSwitchedOn(true);
    Frames(30);
    const auto* ghost = engine::FindObjectOfType<GhostRiderController>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->shownFrames(), 0);
    EXPECT_FALSE(ghost->gameObject().GetComponentInChildren<engine::SpriteRenderer>()->enabled());
}

TEST_F(GhostRiderSwitchTest, TheKeysReachTheSwitchFromTheMenu) {
    auto tap = [this](engine::KeyCode key) {
        input_->Press(key);
        Frames(1);
        input_->Release(key);
        Frames(1);
    };
    auto selected = [] {
        const engine::GameObject* o = engine::EventSystem::current()->currentSelectedGameObject();
        return o ? o->name() : std::string("nothing");
    };
    tap(engine::KeyCode::DownArrow);
    ASSERT_EQ(selected(), "StartButton");
    // Up from the menu's top reaches the switch in the corner above it.
    tap(engine::KeyCode::UpArrow);
    ASSERT_EQ(selected(), "GhostSwitch");
    tap(engine::KeyCode::Return);
    EXPECT_EQ(Label(), "Ghost rider: off");
    EXPECT_FALSE(GameController::instance()->isStarted()) << "Enter on the switch is no start";
}
