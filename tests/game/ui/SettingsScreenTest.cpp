// The settings screen of the game scene, played at a real window: every choice is in force at
// once and stored, a restart of the game finds it again, spoilt stored values fall back to the
// defaults with one warning each and stay stored, and the keyboard or the pad alone can reach
// and change everything and go back.

#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/media/WebCam.h"
#include "engine/platform/Application.h"
#include "engine/platform/FullscreenSetting.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameController.h"
#include "game/sentiment/GameServerBehaviour.h"
#include "game/sentiment/SentimentLinkSwitch.h"
#include "game/weather/WeatherController.h"
#include "game/weather/WeatherOverDistanceController.h"
#include "modules/scenecontrol/SceneController.h"
#include "modules/screencontrol/DropDownPanel.h"
#include "modules/screencontrol/DropDownPanelButton.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/soundcontrol/SoundInitializer.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "tests/game/ui/WindowPlayer.h"
#include "tests/scenarios/sentiment/SentimentSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrivateTempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

namespace {

using engine::LogLevel;
using Status = SentimentLinkSwitch::Status;

class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No machine camera in these runs: a test never opens a real device.
        engine::WebCam::SetBackend(nullptr);
    }
    void TearDown() override {
        Stop();
        engine::Application::SetTargetFrameRate(-1);
        engine::Application::SetVSyncCount(1);
    }

    /// Starts the game as the executable does: the window as the player left it, the mixer
    /// from the stored settings, the game scene, the sentiment link's switch.
    void Start() {
        engine::Settings::SetDefaultPath(folder / "settings.json");
        window = testplayer::WindowPlayer::OpenWindow(engine::FullscreenSetting::Stored());
        ASSERT_NE(window, nullptr);
        runtime.emplace();
        player.emplace(*window);
        player->Attach();
        ASSERT_TRUE(engine::SceneLoader::Install(runtime->scenes()));
        WispModules::SoundControl::SoundInitializer::OnRuntime();
        ASSERT_TRUE(runtime->scenes().LoadSceneNow(runtime->scenes().BuildIndexOf("game")));
        SentimentLinkSwitch::Install();
        player->Frames(3);
    }
    void Stop() {
        player.reset();
        runtime.reset();
        window.reset();
    }
    /// Quits and starts again: a new runtime and window, the settings read from the file.
    void Restart() {
        Stop();
        Start();
    }

    std::string OpenScreens() { return engine::RunStats::Collect()["screens"]["open"].dump(); }
    nlohmann::ordered_json InForce() { return engine::RunStats::Collect()["settings"]; }
    std::string Label(const std::string& control) {
        engine::GameObject* o = engine::GameObject::Find(control);
        auto* text = o ? o->GetComponentInChildren<engine::Text>() : nullptr;
        return text ? text->text : "(not shown)";
    }
    static float Volume(const char* parameter) {
        auto* p = engine::Assets::Load<WispModules::SoundControl::SoundMixerParameter>(
            std::string("data/audio/parameters/") + parameter);
        return p ? p->value() : -1.0f;
    }
    /// Frames (with a little sleep, so the network can answer) until `done` holds; whether it did.
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            player->Frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    /// Whether the weather's own driver runs (it stands down while the face steers).
    static bool OwnWeatherRuns() {
        engine::GameObject* own = engine::GameObject::Find("WeatherOnItsOwn");
        auto* driver = own ? own->GetComponent<WeatherOverDistanceController>() : nullptr;
        return driver && driver->enabled();
    }
    /// The start screen's line under the title: its tagline, or why the face does not steer.
    std::string Notice() {
        engine::GameObject* o = engine::GameObject::Find("Tagline");
        return o ? o->GetComponent<engine::Text>()->text : "(not shown)";
    }
    /// The mixer's setting of a parameter, in decibels.
    static float MixerDecibels(const char* parameter) {
        auto* p = engine::Assets::Load<WispModules::SoundControl::SoundMixerParameter>(
            std::string("data/audio/parameters/") + parameter);
        float decibels = 1.0f;
        if (!p || !p->mixer || !p->mixer->GetFloat(parameter, decibels)) return 1.0f;
        return decibels;
    }
    /// A press and release with the mouse at `fraction` of the way along a control.
    bool PressAt(const std::string& control, float fraction) {
        engine::GameObject* o = engine::GameObject::Find(control);
        if (!o) return false;
        engine::Canvas::ForceUpdateCanvases();
        const auto c = o->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 at(c[0].x + (c[2].x - c[0].x) * fraction, (c[0].y + c[2].y) * 0.5f);
        const SDL_Point point{static_cast<int>(at.x), static_cast<int>(window->drawableSize().y - at.y)};
        player->MoveMouse(point);
        player->Button(point, true);
        player->Frames(2);
        player->Button(point, false);
        player->Frames(2);
        return true;
    }
    /// Drops a setting's choices with a click and clicks choice `index` (-1: the last).
    bool ChooseAt(const std::string& control, int index) {
        if (!player->Click(control)) return false;
        auto* panel = engine::FindObjectOfType<WispModules::ScreenControl::DropDownPanel>();
        if (!panel || panel->buttons.empty()) return false;
        const int count = static_cast<int>(panel->buttons.size());
        auto* button = panel->buttons[static_cast<std::size_t>(index < 0 ? count + index : index)].Get();
        return button && player->Click(button->gameObject().name());
    }
    void Store(const std::string& json) { std::ofstream(folder / "settings.json") << json; }
    nlohmann::json Stored() {
        std::ifstream in(folder / "settings.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    testsupport::PrivateTempDir folder{"moodslope-settings"};
    std::unique_ptr<engine::Window> window;
    std::optional<engine::Runtime> runtime;
    std::optional<testplayer::WindowPlayer> player;
};

TEST_F(SettingsScreenTest, EveryChoiceIsInForceAtOnceAndKeptThroughARestart) {
    Start();
    ASSERT_TRUE(player->Click("SettingsButton"));
    ASSERT_EQ(OpenScreens(), R"(["SettingsScreen"])");

    // Music by a click in the middle of its slider, then steps of the arrow keys; the master
    // volume by a press at 30 % of its track.
    ASSERT_TRUE(player->Click("MusicVolumeSlider"));
    EXPECT_NEAR(Volume("MusicVolume"), 0.5f, 0.02f);
    player->Key(SDLK_LEFT);
    player->Key(SDLK_LEFT);
    player->Key(SDLK_LEFT);
    player->Key(SDLK_RIGHT);
    player->Frames(5);
    EXPECT_NEAR(Volume("MusicVolume"), 0.3f, 1e-4f);
    EXPECT_NEAR(MixerDecibels("MusicVolume"), 20.0f * std::log10(0.3f), 0.01f) << "the mixer is set at once";
    ASSERT_TRUE(PressAt("MasterVolumeSlider", 0.3f));
    EXPECT_GT(Volume("MasterVolume"), 0.4f) << "the slider eases there, and the volume with it";
    player->Frames(20);
    EXPECT_NEAR(Volume("MasterVolume"), 0.3f, 0.02f);
    EXPECT_EQ(Label("MasterVolumeSlider"), std::to_string(std::lround(Volume("MasterVolume") * 100)) + "%")
        << "the slider shows the volume in force";

    ASSERT_TRUE(player->Click("Framerate30"));
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    // The display mode drops down its two choices under it; the one in force is picked out.
    ASSERT_TRUE(player->Click("Display"));
    EXPECT_NE(engine::GameObject::Find("Choice fullscreen"), nullptr) << "the choices are down";
    ASSERT_TRUE(player->Click("Choice fullscreen"));
    EXPECT_TRUE(window->fullscreen()) << "the window is fullscreen at once";
    EXPECT_EQ(Label("Display"), "Display: < fullscreen >")
        << "chosen, the control is selected again: left and right change it";
    EXPECT_FALSE(engine::FindObjectOfType<WispModules::ScreenControl::DropDownPanel>()->show())
        << "and the choices folded";
    ASSERT_TRUE(player->Click("FaceWeather"));
    EXPECT_EQ(SentimentLinkSwitch::current()->status(), Status::switchedOff);
    EXPECT_EQ(Label("FaceWeather"), "Weather follows my face: < off >");
    const nlohmann::json stored = Stored();
    EXPECT_EQ(stored["framerate"], 30) << "stored at once, not at quit";
    EXPECT_NEAR(stored["sound-MusicVolume"].get<float>(), 0.3f, 1e-4f);
    EXPECT_EQ(stored["fullscreen"], 1);
    EXPECT_EQ(stored["weatherFollowsFace"], 0);

    Restart();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    EXPECT_TRUE(window->fullscreen()) << "the window opens as it was left";
    EXPECT_NEAR(Volume("MusicVolume"), 0.3f, 1e-4f);
    EXPECT_NEAR(MixerDecibels("MusicVolume"), 20.0f * std::log10(0.3f), 0.01f);
    EXPECT_NEAR(Volume("MasterVolume"), 0.3f, 0.02f);
    EXPECT_EQ(SentimentLinkSwitch::current()->status(), Status::switchedOff);
    EXPECT_EQ(SentimentLinkSwitch::current()->client(), nullptr) << "no link is made with the switch off";
    const auto inForce = InForce();
    EXPECT_EQ(inForce["framerate"], 30);
    EXPECT_EQ(inForce["fullscreen"], true);
    EXPECT_EQ(inForce["followsFace"], false);
    ASSERT_TRUE(player->Click("SettingsButton"));
    EXPECT_EQ(Label("Framerate30"), "30 frames a second: on");
    player->Frames(2);
    EXPECT_EQ(Label("MusicVolumeSlider"), "30%") << "the slider shows the kept volume";
    EXPECT_EQ(Label("FaceWeather"), "Weather follows my face: off");

    // The uncapped choice, and the window back in its frame, survive the next start too.
    ASSERT_TRUE(player->Click("FramerateUncapped"));
    ASSERT_TRUE(ChooseAt("Display", 0));
    EXPECT_FALSE(window->fullscreen());
    Restart();
    EXPECT_EQ(engine::Application::targetFrameRate(), -1);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
    EXPECT_FALSE(window->fullscreen());
}

TEST_F(SettingsScreenTest, SpoiltStoredValuesFallBackToTheDefaultsWithOneWarningEachAndStayStored) {
    struct Case {
        const char* key;
        const char* stored;  // JSON
        const char* warning;
        std::function<bool()> inForceIsTheDefault;
    };
    const Case cases[] = {
        {"framerate", R"("fast")", "'framerate'",
         [] { return engine::Application::targetFrameRate() == 60; }},
        {"fullscreen", "2", R"(Stored setting "fullscreen" holds the whole number 2, not 0 (off) or 1 (on))",
         [this] { return !window->fullscreen(); }},
        {"weatherFollowsFace", R"("yes")", R"(Stored setting "weatherFollowsFace" holds the text "yes")",
         [] { return SentimentLinkSwitch::current()->followsFace(); }},
        {"cameraDevice", "5", R"(Stored setting "cameraDevice" holds the whole number 5, not a text)",
         [] { return SentimentLinkSwitch::current()->camera().empty(); }},
        {"sentimentUrl", R"("http://example.com/")",
         R"(Stored setting "sentimentUrl" holds "http://example.com/")",
         [] { return GameServerBehaviour::AddressInForce() == GameServerBehaviour::kDefaultUrl; }},
        {"sound-MusicVolume", R"("loud")", "'sound-MusicVolume'",
         [] { return Volume("MusicVolume") == 1.0f; }},
        {"sound-MasterVolume", "500", "'sound-MasterVolume'", [] { return Volume("MasterVolume") == 1.0f; }},
        {"sound-EffectsVolume", "-1", "'sound-EffectsVolume'",
         [] { return Volume("EffectsVolume") == 1.0f; }},
    };
    // All spoilt at once, as a damaged file would be.
    nlohmann::ordered_json file;
    for (const Case& c : cases) file[c.key] = nlohmann::ordered_json::parse(c.stored);
    Store(file.dump());
    for (int start = 0; start < 2; ++start) {
        testsupport::LogCapture log;
        if (start == 0)
            Start();
        else
            Restart();
        // The settings screen and the start screen read them again: still one line each.
        ASSERT_TRUE(player->Click("SettingsButton"));
        player->Key(SDLK_ESCAPE);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " start " + std::to_string(start));
            EXPECT_TRUE(c.inForceIsTheDefault());
            EXPECT_EQ(log.Count(LogLevel::warning, c.warning), 1) << "one clear line for the key";
            EXPECT_EQ(Stored()[c.key], nlohmann::json::parse(c.stored)) << "the stored value is not lost";
        }
    }
}

TEST_F(SettingsScreenTest, TheKeyboardAloneChangesASettingAndEscapeGoesBackWhereItCameFrom) {
    Start();
    player->Key(SDLK_DOWN);  // Start
    player->Key(SDLK_DOWN);  // Settings
    player->Key(SDLK_RETURN);
    ASSERT_EQ(OpenScreens(), R"(["SettingsScreen"])");
    EXPECT_FALSE(GameController::instance()->isStarted()) << "Enter on a control is no start";
    // Down onto the screen's controls until the fullscreen switch is selected; right and left
    // change it without leaving it.
    for (int i = 0; i < 12 && Label("Display").find('<') == std::string::npos; ++i) player->Key(SDLK_DOWN);
    ASSERT_EQ(Label("Display"), "Display: < windowed >")
        << "selected, it shows that left and right change it";
    player->Key(SDLK_RIGHT);
    EXPECT_TRUE(window->fullscreen());
    player->Key(SDLK_LEFT);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(Label("Display"), "Display: < windowed >");
    // Enter drops the choices down on the one in force; down and Enter take the next; Escape
    // folds them without a change, and the next Escape leaves the screen.
    player->Key(SDLK_RETURN);
    player->Key(SDLK_DOWN);
    player->Key(SDLK_RETURN);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(Label("Display"), "Display: < fullscreen >");
    player->Key(SDLK_RETURN);
    player->Key(SDLK_UP);
    player->Key(SDLK_ESCAPE);
    EXPECT_TRUE(window->fullscreen()) << "folded without a choice";
    EXPECT_EQ(OpenScreens(), R"(["SettingsScreen"])");
    player->Key(SDLK_LEFT);
    EXPECT_FALSE(window->fullscreen());
    player->Key(SDLK_ESCAPE);
    EXPECT_EQ(OpenScreens(), R"(["StartScreen"])");
    EXPECT_FALSE(GameController::instance()->isStarted());
    // F11 is the same choice, kept the same way.
    player->Key(SDLK_F11);
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(Stored()["fullscreen"], 1);
    player->Key(SDLK_F11);
    EXPECT_EQ(Stored()["fullscreen"], 0);

    // From the pause screen, Escape on the settings goes back to the pause screen: the ride
    // stays paused.
    player->Key(SDLK_SPACE);
    ASSERT_TRUE(GameController::instance()->isStarted());
    player->Frames(30);
    player->Key(SDLK_ESCAPE);
    ASSERT_TRUE(GameController::instance()->isPaused());
    ASSERT_TRUE(player->Click("SettingsButton"));
    ASSERT_EQ(OpenScreens(), R"(["SettingsScreen"])");
    player->Key(SDLK_ESCAPE);
    EXPECT_EQ(OpenScreens(), R"(["PauseScreen"])");
    EXPECT_TRUE(GameController::instance()->isPaused());
}

TEST_F(SettingsScreenTest, ThePadAloneReachesTheSettingsChangesOneAndGoesBack) {
    Start();
    player->Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    player->Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    player->Pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(OpenScreens(), R"(["SettingsScreen"])");
    for (int i = 0; i < 12 && Label("FaceWeather").find('<') == std::string::npos; ++i)
        player->Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(Label("FaceWeather"), "Weather follows my face: < on >");
    player->Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(SentimentLinkSwitch::current()->followsFace());
    player->Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_TRUE(SentimentLinkSwitch::current()->followsFace());
    player->Pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(OpenScreens(), R"(["StartScreen"])");
}

// The link to a real loopback TLS service with a synthetic camera: the switch off closes the
// connection and stops the camera, so nothing more is sent; on again, a new link shakes hands
// and streams. The camera set to off does the same.
TEST_F(SettingsScreenTest, TheFaceSwitchStopsTheCameraAndTheLinkAndStartsThemAgain) {
    using State = Tavik::OrvelServer::ServerBehaviour::State;
    scenarios::SentimentSession session;
    GameServerBehaviour::SetEndpointOverride(session.url(), session.caFile());
    session.peer.SetResponder([&session](const std::string& text) {
        if (text.rfind(R"({"message":"handshake")", 0) == 0) session.AnswerHandshake();
    });
    Start();
    SentimentLinkSwitch* link = SentimentLinkSwitch::current();
    auto streaming = [link] { return link->client() && link->client()->state() == State::Streaming; };
    ASSERT_TRUE(RunUntil(streaming));
    EXPECT_EQ(Notice(), "the weather follows your face") << "and it does: the tagline stands";
    ASSERT_TRUE(link->client()->webCamTexture()->isPlaying());
    player->Frames(1);
    EXPECT_FALSE(OwnWeatherRuns()) << "the face alone sets the weather";

    // Ride until frames go out, then switch the face off from the pause screen.
    player->Key(SDLK_SPACE);
    ASSERT_TRUE(RunUntil([&] { return session.Frames().size() >= 2; }));
    player->Key(SDLK_ESCAPE);
    ASSERT_TRUE(player->Click("SettingsButton"));
    ASSERT_TRUE(player->Click("FaceWeather"));
    player->Frames(2);
    EXPECT_EQ(link->client(), nullptr) << "the camera and the connection went with the client";
    EXPECT_TRUE(session.peer.WaitDisconnected());
    EXPECT_TRUE(OwnWeatherRuns()) << "without the face the weather runs on its own";
    player->Key(SDLK_ESCAPE);
    ASSERT_TRUE(player->Click("ResumeButton"));
    const std::size_t sentBefore = session.Frames().size();
    player->Frames(240);  // four seconds of riding
    EXPECT_EQ(session.Frames().size(), sentBefore) << "nothing is sent with the switch off";
    EXPECT_EQ(link->clientsMade(), 1);

    player->Key(SDLK_ESCAPE);
    ASSERT_TRUE(player->Click("SettingsButton"));
    ASSERT_TRUE(player->Click("FaceWeather"));
    ASSERT_TRUE(RunUntil(streaming)) << "on again: a new link shakes hands";
    EXPECT_EQ(link->clientsMade(), 2);
    EXPECT_TRUE(link->client()->webCamTexture()->isPlaying());
    player->Key(SDLK_ESCAPE);
    ASSERT_TRUE(player->Click("ResumeButton"));
    ASSERT_TRUE(RunUntil([&] { return session.Frames().size() > sentBefore; })) << "and streams again";

    // The camera set to off stops the link as well; the camera again starts a new one.
    player->Key(SDLK_ESCAPE);
    ASSERT_TRUE(player->Click("SettingsButton"));
    EXPECT_EQ(Label("CameraChoice").rfind("Camera: ...lope-session-", 0), 0u)
        << "the synthetic camera, its name cut: " << Label("CameraChoice");
    ASSERT_TRUE(ChooseAt("CameraChoice", -1));
    EXPECT_EQ(Label("CameraChoice"), "Camera: < off >");
    player->Frames(2);
    EXPECT_EQ(link->status(), Status::cameraOff);
    EXPECT_EQ(link->client(), nullptr);
    EXPECT_EQ(Stored()["cameraDevice"], "none");
    ASSERT_TRUE(ChooseAt("CameraChoice", 0));
    ASSERT_TRUE(RunUntil(streaming));
    EXPECT_EQ(link->clientsMade(), 3);

    // Switched off, the next start says so on the start screen and makes no link at all.
    ASSERT_TRUE(player->Click("FaceWeather"));
    Restart();
    EXPECT_EQ(Notice(), "Face weather is off, so the weather changes on its own.");
    player->Frames(30);
    EXPECT_EQ(SentimentLinkSwitch::current()->clientsMade(), 0);
    GameServerBehaviour::SetEndpointOverride({}, {});
}

// A volume slider's read-out jumps when the slider reaches an end, and only then.
TEST_F(SettingsScreenTest, ASlidersReadOutPulsesWhenItReachesAnEnd) {
    Start();
    ASSERT_TRUE(player->Click("SettingsButton"));
    engine::GameObject* slider = engine::GameObject::Find("EffectsVolumeSlider");
    ASSERT_NE(slider, nullptr);
    engine::Transform* readOut = nullptr;
    for (int i = 0; i < slider->transform().childCount(); ++i)
        if (slider->transform().GetChild(i)->gameObject().name() == "Percent")
            readOut = slider->transform().GetChild(i);
    ASSERT_NE(readOut, nullptr);
    auto largestOver = [&](int frames) {
        float largest = readOut->localScale().x;
        for (int i = 0; i < frames; ++i) {
            player->Frames(1);
            largest = std::max(largest, readOut->localScale().x);
        }
        return largest;
    };
    ASSERT_TRUE(PressAt("EffectsVolumeSlider", 0.5f));
    EXPECT_FLOAT_EQ(largestOver(40), 1.0f) << "halfway is no end";
    // Dragged from its middle to past its left end: a slider keeps the drag off its track.
    engine::Canvas::ForceUpdateCanvases();
    const auto c = slider->GetComponent<engine::RectTransform>()->GetWorldCorners();
    const int y = static_cast<int>(window->drawableSize().y - (c[0].y + c[2].y) * 0.5f);
    const SDL_Point middle{static_cast<int>((c[0].x + c[2].x) * 0.5f), y};
    const SDL_Point beyond{static_cast<int>(c[0].x) - 60, y};
    player->MoveMouse(middle);
    player->Button(middle, true);
    player->Frames(2);
    player->MoveMouse(beyond);
    player->Frames(2);
    player->Button(beyond, false);
    EXPECT_GT(largestOver(40), 1.2f) << "silent: the read-out jumps";
    EXPECT_EQ(Volume("EffectsVolume"), 0.0f);
    player->Frames(40);
    EXPECT_FLOAT_EQ(readOut->localScale().x, 1.0f) << "and settles";
}

// The sound switch in the corner of the settings and pause screens: everything falls silent,
// the speaker shows crossed out, and it stays so at the next start until switched on again.
TEST_F(SettingsScreenTest, TheSoundSwitchSilencesEverythingShowsItAndIsKept) {
    auto icon = [] {
        engine::GameObject* o = engine::GameObject::Find("SoundSwitch");
        std::vector<engine::UiImage*> images;
        if (o) o->GetComponentsInChildren(images);
        return images.size() > 1 ? images[1]->sprite : nullptr;
    };
    // Asked anew each time: a start forgets the loaded assets.
    auto on = [] { return engine::Assets::Load<engine::Sprite>("sprites/icon_sound_on"); };
    auto off = [] { return engine::Assets::Load<engine::Sprite>("sprites/icon_sound_off"); };
    Start();
    ASSERT_TRUE(player->Click("SettingsButton"));
    EXPECT_EQ(icon(), on());
    ASSERT_TRUE(player->Click("SoundSwitch"));
    EXPECT_EQ(Volume("SoundOn"), 0.0f);
    EXPECT_EQ(MixerDecibels("SoundOn"), -200.0f);
    EXPECT_EQ(icon(), off());
    EXPECT_NEAR(Volume("MasterVolume"), 1.0f, 1e-6f) << "the volumes stay as set";
    EXPECT_EQ(Stored()["sound-SoundOn"], 0);

    Restart();
    EXPECT_EQ(MixerDecibels("SoundOn"), -200.0f) << "still silent at the next start";
    // The pad reaches it on the pause screen: up from the menu's top.
    player->Key(SDLK_SPACE);
    player->Frames(30);
    player->Pad(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(OpenScreens(), R"(["PauseScreen"])");
    EXPECT_EQ(icon(), off());
    player->Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    player->Pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    player->Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Volume("SoundOn"), 1.0f);
    EXPECT_EQ(MixerDecibels("SoundOn"), 0.0f);
    EXPECT_EQ(icon(), on()) << "shown as on, though the keys' selection is on it";
    EXPECT_TRUE(GameController::instance()->isPaused()) << "and the ride stays paused";
}

// The address is a choice among presets; one of the player's own is one more choice, and
// picking a preset keeps it for later.
TEST_F(SettingsScreenTest, TheServiceAddressIsAChoiceOfPresetsThatKeepsThePlayersOwn) {
    const std::string own = "wss://weather.example:8443/mood";
    Store(nlohmann::json{{"sentimentUrl", own}}.dump());
    Start();
    ASSERT_TRUE(player->Click("SettingsButton"));
    EXPECT_EQ(Label("WeatherService"), "Weather service: custom");
    const int clients = SentimentLinkSwitch::current()->clientsMade();
    ASSERT_TRUE(ChooseAt("WeatherService", 0));
    EXPECT_EQ(Label("WeatherService"), "Weather service: < this computer >");
    EXPECT_EQ(GameServerBehaviour::AddressInForce(), GameServerBehaviour::kDefaultUrl);
    EXPECT_EQ(Stored()["sentimentUrl"], GameServerBehaviour::kDefaultUrl);
    EXPECT_EQ(Stored()["sentimentUrlCustom"], own) << "the player's own address is kept";
    player->Frames(3);
    EXPECT_EQ(SentimentLinkSwitch::current()->clientsMade(), clients + 1) << "the link starts again";
    ASSERT_TRUE(ChooseAt("WeatherService", -1));
    EXPECT_EQ(GameServerBehaviour::AddressInForce(), own);
    Restart();
    ASSERT_TRUE(player->Click("SettingsButton"));
    EXPECT_EQ(Label("WeatherService"), "Weather service: custom");
    EXPECT_EQ(GameServerBehaviour::AddressInForce(), own);
}

TEST_F(SettingsScreenTest, WithoutACameraTheStartScreenSaysTheWeatherRunsOnItsOwn) {
    Start();
    EXPECT_EQ(SentimentLinkSwitch::current()->status(), Status::noCamera);
    EXPECT_EQ(Notice(), "No camera found, so the weather changes on its own.");
    // And it does: riding on, the weather's own driver moves the target.
    EXPECT_TRUE(OwnWeatherRuns());
    player->Key(SDLK_SPACE);
    player->Frames(300);
    EXPECT_GT(WeatherController::instance()->target, 0.05f);
    player->Key(SDLK_ESCAPE);
    ASSERT_TRUE(player->Click("SettingsButton"));
    EXPECT_EQ(Label("CameraChoice"), "Camera: none found");
    ASSERT_TRUE(player->Click("CameraChoice"));
    const auto* panel = engine::FindObjectOfType<WispModules::ScreenControl::DropDownPanel>();
    EXPECT_TRUE(!panel || !panel->show()) << "a single choice drops nothing down";
}

// The splash is the launch scene's name card: it stays 1.5 s by itself, and any key, pad
// button or mouse button takes the player on at once.
TEST_F(SettingsScreenTest, TheSplashGivesWayAfterItsTimeOrToAnyKeyPadButtonOrClick) {
    struct Case {
        const char* what;
        std::function<void(testplayer::WindowPlayer&)> press;
    };
    const Case cases[] = {
        {"a letter", [](auto& p) { p.Key(SDLK_q); }},
        {"Escape", [](auto& p) { p.Key(SDLK_ESCAPE); }},
        {"the pad's B", [](auto& p) { p.Pad(SDL_CONTROLLER_BUTTON_B); }},
        {"a click",
         [](auto& p) {
             p.Button({400, 300}, true);
             p.Button({400, 300}, false);
         }},
    };
    auto startAtTheSplash = [&] {
        Stop();
        engine::Settings::SetDefaultPath(folder / "settings.json");
        window = testplayer::WindowPlayer::OpenWindow();
        runtime.emplace();
        player.emplace(*window);
        player->Attach();
        ASSERT_TRUE(engine::SceneLoader::Install(runtime->scenes()));
        ASSERT_TRUE(runtime->scenes().LoadSceneNow(runtime->scenes().BuildIndexOf("launch")));
        player->Frames(2);
    };
    auto ledOn = [this] {
        return WispModules::SceneControl::SceneController::instance()->isLoading ||
               runtime->scenes().activeScene()->name() != "launch";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAtTheSplash();
        ASSERT_FALSE(ledOn());
        c.press(*player);
        EXPECT_TRUE(ledOn());
    }
    startAtTheSplash();
    player->Frames(80);  // 1.37 s
    EXPECT_FALSE(ledOn()) << "the name card shows its time";
    player->Frames(12);
    EXPECT_TRUE(ledOn()) << "and then leads on by itself";
}

}  // namespace
