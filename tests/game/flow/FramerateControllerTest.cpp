// The frame rate kept in stored settings: written once when missing, applied with vertical sync
// only at the default rate, and a stored value the game cannot run at falls back to the default.

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/flow/FramerateController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Each test prepares a settings file, starts a controller on it and reads the result from the
// application's target rate and vertical sync count, and in places from the file itself. Those two
// values are reached through static calls, so the constructor sets a known start and the
// destructor puts plain values back for whatever runs next. Store has to come before
// MakeController, as the stored rate is applied when the controller is set up. A test that starts
// several controllers destroys the old one first.
class FramerateControllerTest : public ::testing::Test {
protected:
    FramerateControllerTest() {
        engine::Settings::SetDefaultPath(folder / "settings.json");
        // Differs from both 0, which means no vertical sync, and the 1 set on the way out, so an
        // untouched count can be recognised.
        engine::Application::SetVSyncCount(2);  // the platform's own count
        engine::Application::SetTargetFrameRate(-1);
    }
    ~FramerateControllerTest() override {
        engine::Application::SetVSyncCount(1);
        engine::Application::SetTargetFrameRate(-1);
    }

    /// The stored settings file as a player's disk holds it, read afresh.
    void Store(const std::string& json) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the settings are opened again.
        std::ofstream(folder / "settings.json") << json;
        engine::Settings::SetDefaultPath(folder / "settings.json");
    }

    FramerateController* MakeController() {
        auto* made = engine::GameObject::Create("Controllers")->AddComponent<FramerateController>();
        made->defaultFramerate = 60;
        made->playerPrefsKey = "framerate";
        return FramerateController::instance();  // the scene-singleton set-up runs here at the latest
    }

    // Declared before the runtime and so destroyed after it, which keeps the folder in place while
    // the runtime shuts down.
    testsupport::PrivateTempDir folder{"moodslope-framerate"};
    engine::Runtime runtime;
};

}  // namespace

TEST_F(FramerateControllerTest, NothingStoredStoresTheDefaultAndKeepsVerticalSync) {
    MakeController();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Application::vSyncCount(), 2);
    // A separate object reads the file itself, so a value held only in memory would show up as the
    // fallback 0.
    engine::Settings reread(folder / "settings.json");
    EXPECT_EQ(reread.GetInt("framerate", 0), 60) << "saved at once";
}

TEST_F(FramerateControllerTest, AStoredRateIsAppliedWithVerticalSyncOnlyAtTheDefault) {
    Store(R"({"framerate": 30})");
    MakeController();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::Application::vSyncCount(), 0) << "any rate but the default runs without vertical sync";
    Store(R"({"framerate": 60})");
    // Destroyed at once rather than at the end of a frame, so that instance() next returns the new
    // controller.
    engine::DestroyImmediate(&FramerateController::instance()->gameObject());
    engine::Application::SetVSyncCount(2);  // a new start: the platform's count again
    MakeController();
    EXPECT_EQ(engine::Application::vSyncCount(), 2) << "the default rate keeps the platform's count";
    // The uncapped choice survives a start: no target, no vertical sync.
    Store(R"({"framerate": -1})");
    engine::DestroyImmediate(&FramerateController::instance()->gameObject());
    MakeController();
    EXPECT_EQ(engine::Application::targetFrameRate(), FramerateController::kUncapped);
    // The count stood at 2 before this start, so 0 shows that the uncapped choice switched
    // vertical sync off.
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
}

TEST_F(FramerateControllerTest, SetAndResetStoreTheRateAtOnce) {
    FramerateController* controller = MakeController();
    controller->SetFramerate(120);
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    EXPECT_EQ(engine::Settings(folder / "settings.json").GetInt("framerate", 0), 120);
    controller->ResetFramerate();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    // Nothing in the test restores the count after 120 turned it off; the controller has to bring
    // back the platform's own value.
    EXPECT_EQ(engine::Application::vSyncCount(), 2);
    EXPECT_EQ(engine::Settings(folder / "settings.json").GetInt("framerate", 0), 60);
}

TEST_F(FramerateControllerTest, AStoredRateTheGameCannotUseFallsBackToTheDefault) {
    struct Case {
        const char* stored;
        const char* warning;
    };
    // Each value is pasted into the JSON as raw text, so the quoted one is stored as a string and
    // 12.5 as a fraction. The value -5 is refused although -1, the uncapped choice, is accepted.
    for (const Case c :
         {Case{"1", "is not one the game can run at"}, Case{"-5", "is not one the game can run at"},
          Case{"0", "is not one the game can run at"}, Case{"100000", "is not one the game can run at"},
          Case{"\"abc\"", "is not a whole number"}, Case{"12.5", "is not a whole number"}}) {
        SCOPED_TRACE(c.stored);
        Store(std::string(R"({"framerate": )") + c.stored + "}");
        // Created before the controller to catch warnings from its set-up, and anew for each case
        // so an earlier warning cannot satisfy a later check.
        testsupport::LogCapture log;
        MakeController();
        EXPECT_EQ(engine::Application::targetFrameRate(), 60);
        EXPECT_EQ(engine::Application::vSyncCount(), 2);
        EXPECT_TRUE(log.Has(engine::LogLevel::warning, c.warning));
        EXPECT_TRUE(log.Has(engine::LogLevel::warning, "'framerate'")) << "the warning names the key";
        engine::DestroyImmediate(&FramerateController::instance()->gameObject());
    }
}
