/*
 * Feeds hand-made SDL events to the input source and checks the snapshots it polls out of them.
 * Events change the source's state through HandleEvent, and Poll turns that state into one frame's
 * snapshot, so the order of events and polls in a test stands for what happened within or between
 * frames. Some state lasts over several polls, such as held keys and fingers, while taps and the
 * cancel flag show up in one poll.
 */
#include "engine/platform/Screen.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using engine::InputSnapshot;
using engine::KeyCode;

namespace {

class SdlInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display, and with no driver chosen by the environment, SDL is told to use its
        // offscreen driver so that a window can still open. This must come before Window::Open.
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions options;
        options.width = 400;
        options.height = 200;
        options.hidden = true;
        window = engine::Window::Open(options);
        // The source is built from *window, so setup has to stop here when no window opened.
        ASSERT_NE(window, nullptr);
        source = std::make_unique<engine::SdlInputSource>(*window);
    }
    InputSnapshot Poll() {
        InputSnapshot snapshot;
        source->Poll(snapshot);
        return snapshot;
    }
    void Key(Uint32 type, SDL_Keycode key) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        source->HandleEvent(e);
    }
    // Takes SDL's touch coordinates, which run from 0 to 1 across the window with y pointing down.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        source->HandleEvent(e);
    }
    // Declared before source and so destroyed after it: the window outlives the source that was
    // built from it.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::SdlInputSource> source;
};

}  // namespace

TEST_F(SdlInput, KeysHeldAndTapsShorterThanAFrame) {
    Key(SDL_KEYDOWN, SDLK_SPACE);
    EXPECT_TRUE(Poll().keysHeld.count(KeyCode::Space));
    Key(SDL_KEYUP, SDLK_SPACE);
    // Down and up both arrive between two polls, so looking at the key's state at poll time alone
    // would miss the press.
    Key(SDL_KEYDOWN, SDLK_a);
    Key(SDL_KEYUP, SDLK_a);
    InputSnapshot s = Poll();
    EXPECT_TRUE(s.keysTapped.count(KeyCode::A));
    EXPECT_TRUE(s.keysHeld.count(KeyCode::A)) << "a tap reads as held for one frame";
    EXPECT_TRUE(Poll().keysHeld.empty());
    EXPECT_EQ(engine::SdlInputSource::TranslateKey(SDLK_F11), KeyCode::F11);
    EXPECT_EQ(engine::SdlInputSource::TranslateKey(SDLK_7), KeyCode::Alpha7);
}

TEST_F(SdlInput, FingersGetSmallStableIdsAndPixelsWithYUp) {
    const float w = static_cast<float>(engine::Screen::width()),
                h = static_cast<float>(engine::Screen::height());
    Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f);
    InputSnapshot s = Poll();
    ASSERT_EQ(s.pointers.size(), 2u);
    // In id order: the first finger down got 0.
    EXPECT_EQ(s.pointers[0].first, 0);
    EXPECT_NEAR(s.pointers[0].second.x, 0.5f * w, 1e-3f);
    // y is turned over: 0.25 from the top is 1 - 0.25 = 0.75 of the height from the bottom.
    EXPECT_NEAR(s.pointers[0].second.y, 0.75f * h, 1e-3f);
    EXPECT_EQ(s.pointers[1].first, 1);
    EXPECT_NEAR(s.pointers[1].second.y, 0.1f * h, 1e-3f);
    Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    // Finger 77 still holds id 1, so the new finger takes the free 0 and sorts first.
    Finger(SDL_FINGERDOWN, 5, 0.3f, 0.3f);
    s = Poll();
    ASSERT_EQ(s.pointers.size(), 2u);
    EXPECT_EQ(s.pointers[0].first, 0);
    EXPECT_NEAR(s.pointers[0].second.x, 0.3f * w, 1e-3f) << "the freed id 0 goes to the next finger";

    // Mouse events a touch screen makes up from fingers do not count again.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    source->HandleEvent(e);
    EXPECT_FALSE(Poll().mouseButtons[0]);
    // The same event with an ordinary mouse id counts, so it is the id that decides.
    e.button.which = 0;
    source->HandleEvent(e);
    EXPECT_TRUE(Poll().mouseButtons[0]);
}

TEST_F(SdlInput, LosingFocusCancelsTouchesAndReleasesEverything) {
    Key(SDL_KEYDOWN, SDLK_SPACE);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source->HandleEvent(e);
    // No key-up or finger-up was sent; the loss of focus alone has to clear both.
    InputSnapshot s = Poll();
    EXPECT_TRUE(s.cancelTouches);
    EXPECT_TRUE(s.pointers.empty());
    EXPECT_TRUE(s.keysHeld.empty());
    EXPECT_FALSE(Poll().cancelTouches) << "cancelled once";
}
