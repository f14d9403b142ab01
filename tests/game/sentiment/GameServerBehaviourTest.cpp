/*
 * Runs the sentiment client against a session whose far end the test plays itself, and checks what
 * the answers do to the weather, the debug overlay and the run statistics. Each test first takes
 * the client through the handshake to Streaming; from then on an answer is sent from the peer and
 * waited for by the client's reply counter. What the overlay shows is read from the items of the
 * last GUI pass. The endpoint override and the input source are static settings, put in place
 * before the client is created.
 */
#include "game/sentiment/GameServerBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/Window.h"
#include "engine/reflect/RunStats.h"
#include "game/weather/WeatherController.h"
#include "tests/scenarios/sentiment/SentimentSession.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using scenarios::SentimentSession;
using State = Tavik::OrvelServer::ServerBehaviour::State;

struct GameServerBehaviourTest : ::testing::Test {
    testsupport::LogCapture log;
    SentimentSession session;
    // Optional, so that TearDown can end the runtime while the session and the endpoint override
    // are still there.
    std::optional<engine::Runtime> runtime{std::in_place};
    std::shared_ptr<engine::ScriptedInputSource> input = std::make_shared<engine::ScriptedInputSource>();
    WeatherController* weather = nullptr;
    GameServerBehaviour* client = nullptr;

    void SetUp() override {
        GameServerBehaviour::SetEndpointOverride(session.url(), session.caFile());
        engine::Input::SetSource(input);
    }
    void TearDown() override {
        runtime.reset();
        // Cleared, or a client created by a later test in this process would inherit this
        // session's address.
        GameServerBehaviour::SetEndpointOverride({}, {});
    }

    // The peer answers the handshake only once the client is seen in ShakingHands, hence two waits
    // instead of one. With false, weather stays null until the test creates the controller itself.
    void StartWithWeather(bool withWeather = true) {
        if (withWeather)
            weather = engine::GameObject::Create("Controllers")->AddComponent<WeatherController>();
        client = engine::GameObject::Create("Sentiment")->AddComponent<GameServerBehaviour>();
        ASSERT_TRUE(session.RunUntil(*runtime, [&] { return client->state() == State::ShakingHands; }));
        session.AnswerHandshake();
        ASSERT_TRUE(session.RunUntil(*runtime, [&] { return client->state() == State::Streaming; }));
    }

    void Reply(int sentiment, bool face) {
        // The count is taken before sending, and the wait is for it to grow: an answer equal to
        // the last one would not show in the sentiment or face fields.
        const auto before = client->repliesReceived();
        session.peer.Send(SentimentSession::Processed(sentiment, face));
        ASSERT_TRUE(session.RunUntil(*runtime, [&] { return client->repliesReceived() > before; }));
        // The weather takes the answer as it next eases, at the latest in the frame after.
        runtime->Frame(1.0f / 60);
    }
};

TEST_F(GameServerBehaviourTest, AFaceInViewSetsTheWeatherTargetAndNoFaceLeavesItAlone) {
    StartWithWeather();
    struct Step {
        int sentiment;
        bool face;
        float target;
    };
    // With a face the target is the sentiment over 255: 128 gives 0.5019608 and 51 gives 0.2. The
    // faceless 200 comes right after 0, so the target has to stay at 0; taken by mistake it would
    // read about 0.78.
    const Step steps[] = {
        {255, true, 1.0f}, {128, true, 0.5019608f}, {0, true, 0.0f}, {200, false, 0.0f}, {51, true, 0.2f}};
    for (const Step& s : steps) {
        Reply(s.sentiment, s.face);
        // The client's own fields follow the faceless answer too; only the weather ignores it.
        EXPECT_EQ(client->sentiment, s.sentiment);
        EXPECT_EQ(client->isFaceInView, s.face);
        EXPECT_FLOAT_EQ(weather->target, s.target) << s.sentiment << (s.face ? " face" : " no face");
    }
}

TEST_F(GameServerBehaviourTest, ASceneWithoutWeatherKeepsTheLatestAnswerForTheWeatherToCome) {
    StartWithWeather(false);
    Reply(90, true);
    Reply(51, true);
    EXPECT_EQ(client->sentiment, 51);
    // The controller appears after both answers, so the target can only come from what the client
    // kept: 51 / 255 = 0.2, where the first answer, 90, would give about 0.35.
    weather = engine::GameObject::Create("Controllers")->AddComponent<WeatherController>();
    SentimentSession::RunFrames(*runtime, 2);
    EXPECT_FLOAT_EQ(weather->target, 0.2f) << "the latest mood, not the first";
}

// Through the window's own input: SDL events, as a player's keyboard and touch screen make them.
TEST_F(GameServerBehaviourTest, SlashOrThreeFingersShowTheOverlayAndHideItAgain) {
    // SDL picks its video driver when video starts, so this has to precede opening the window. A
    // driver or display already chosen by the environment is left alone.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions options;
    options.width = 320;
    options.height = 240;
    options.hidden = true;
    const auto window = engine::Window::Open(options);
    ASSERT_NE(window, nullptr);
    // Replaces the scripted source from SetUp for this test.
    engine::Input::SetSource(std::make_shared<engine::SdlInputSource>(*window));
    StartWithWeather();

    // Pumping comes first, so that events pushed since the last call are there for this very
    // frame.
    auto frame = [&] {
        window->PumpEvents();
        runtime->Frame(1.0f / 60);
    };
    // SDL copies a pushed event into its queue, so the local one may go out of scope.
    auto key = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_SLASH;
        SDL_PushEvent(&e);
    };
    // SDL gives touch positions as fractions of the window, so ids 0 to 2 land at 0.1, 0.2 and 0.3
    // of its width, halfway down.
    auto finger = [](Uint32 type, SDL_FingerID id) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = 0.1f * static_cast<float>(id + 1);
        e.tfinger.y = 0.5f;
        SDL_PushEvent(&e);
    };

    frame();
    EXPECT_FALSE(client->isShowingDebuggingInfo);
    EXPECT_TRUE(engine::DebugGui::lastPass().empty()) << "nothing drawn while it is off";
    // Before the first answer the sentiment reads -1, which is outside the 0 to 255 used for
    // answers here.
    EXPECT_EQ(client->DebugText(), "State: Streaming\nSentiment: -1\nIs Face In View: False");

    // By the time the frame runs the key is up again, so the press itself has to count, not the
    // key being held.
    key(SDL_KEYDOWN);
    key(SDL_KEYUP);  // a tap within one frame
    frame();
    EXPECT_TRUE(client->isShowingDebuggingInfo);
    EXPECT_FALSE(engine::DebugGui::lastPass().empty());
    frame();
    EXPECT_TRUE(client->isShowingDebuggingInfo) << "it stays on";
    key(SDL_KEYDOWN);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(client->isShowingDebuggingInfo) << "the next press hides it, however long the key is held";
    EXPECT_TRUE(engine::DebugGui::lastPass().empty());
    key(SDL_KEYUP);
    frame();
    EXPECT_FALSE(client->isShowingDebuggingInfo);

    finger(SDL_FINGERDOWN, 0);
    finger(SDL_FINGERDOWN, 1);
    frame();
    EXPECT_FALSE(client->isShowingDebuggingInfo) << "two fingers are not enough";
    // The third finger lands a frame after the other two, which are still down: what counts is how
    // many are held together, not how many arrive at once.
    finger(SDL_FINGERDOWN, 2);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(client->isShowingDebuggingInfo) << "three fingers show it, and holding them changes nothing";
    for (SDL_FingerID id = 0; id < 3; ++id) finger(SDL_FINGERUP, id);
    frame();  // the touches end
    frame();
    EXPECT_TRUE(client->isShowingDebuggingInfo);
    // The same ids again, this time all landing in one frame.
    for (SDL_FingerID id = 0; id < 3; ++id) finger(SDL_FINGERDOWN, id);
    frame();
    EXPECT_FALSE(client->isShowingDebuggingInfo) << "three fingers again hide it";

    Reply(200, true);
    EXPECT_EQ(client->DebugText(), "State: Streaming\nSentiment: 200\nIs Face In View: True");
    engine::Input::SetSource(input);  // the SDL source goes with the window
}

TEST_F(GameServerBehaviourTest, TheOverlayDrawsTheCameraAndTheStateScaledToTheScreen) {
    StartWithWeather();
    client->isShowingDebuggingInfo = true;
    struct Case {
        int screenWidth;
        float a;
        int fontSize;  // a × 0.1 rounded, halves to the even neighbour
    };
    // Here a is a quarter of the screen's width. 1300 gives 325 and a font size of 32.5, which
    // goes to 32 where rounding halves up would give 33; 1340 gives 33.5, which goes to 34.
    for (const Case& c : {Case{1280, 320.0f, 32}, Case{1300, 325.0f, 32}, Case{1340, 335.0f, 34}}) {
        engine::Screen::SetSize(c.screenWidth, 720);
        runtime->Frame(1.0f / 60);
        const auto& pass = engine::DebugGui::lastPass();
        ASSERT_EQ(pass.size(), 2u);
        const float b = c.a * 0.1f;
        EXPECT_EQ(pass[0].kind, engine::DebugGui::Item::Kind::texture);
        EXPECT_EQ(pass[0].texture, client->webCamTexture());
        // At 1280 the picture is a square of 320 set in by 32, so it ends at 352; the label starts
        // at 384, leaving the same 32 between them.
        EXPECT_EQ(pass[0].rect, (engine::Rect{b, b, c.a, c.a}));
        EXPECT_EQ(pass[1].kind, engine::DebugGui::Item::Kind::label);
        EXPECT_EQ(pass[1].rect, (engine::Rect{b, c.a * 1.2f, c.a, c.a}));
        EXPECT_EQ(pass[1].fontSize, c.fontSize) << c.screenWidth;
        EXPECT_EQ(pass[1].text, client->DebugText());
    }
}

TEST_F(GameServerBehaviourTest, ReportsTheLinkInTheRunStatistics) {
    StartWithWeather();
    Reply(180, true);
    const auto stats = engine::RunStats::Collect()["sentiment"];
    // The whole text is compared, so renaming, adding or reordering a field in the statistics
    // fails here.
    EXPECT_EQ(
        stats.dump(),
        R"({"state":"Streaming","framesSent":1,"framesDropped":0,"repliesReceived":1,"lastSentiment":180,"isFaceInView":true})");
}

}  // namespace
