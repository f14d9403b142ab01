#pragma once
// A player at a real (hidden) window: mouse, keys and pad buttons go in as SDL events, through
// the window's event pump and the window's own input source, as a player's do. Frames run on
// the runtime the test owns.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace testplayer {

class WindowPlayer {
public:
    /// Opens the window (offscreen where there is no display); nullptr window when none could.
    static std::unique_ptr<engine::Window> OpenWindow(bool fullscreen = false) {
        if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.hidden = true;
        options.fullscreen = fullscreen;
        return engine::Window::Open(options);
    }

    explicit WindowPlayer(engine::Window& window) : window_(window) {}

    /// Puts the window's input source in place for the current runtime.
    void Attach() { engine::Input::SetSource(std::make_shared<engine::SdlInputSource>(window_)); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window_.PumpEvents();
            engine::Runtime::Current().Frame(1.0f / 60.0f);
        }
    }

    /// The centre of an active interface object's rectangle in window points (y down), or
    /// (-1, -1).
    static SDL_Point Centre(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return {-1, -1};
        engine::Canvas::ForceUpdateCanvases();
        const auto c = rect->GetWorldCorners();
        const engine::Vector2 pixels((c[0] + c[2]) * 0.5f);
        const auto drawable = engine::Window::Current()->drawableSize();
        const auto points = engine::Window::Current()->windowSize();
        const float scale = static_cast<float>(points.x) / static_cast<float>(drawable.x);
        return {static_cast<int>(pixels.x * scale), static_cast<int>((drawable.y - pixels.y) * scale)};
    }

    void MoveMouse(SDL_Point at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = at.x;
        e.motion.y = at.y;
        SDL_PushEvent(&e);
        Frames(1);
    }
    void Button(SDL_Point at, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = at.x;
        e.button.y = at.y;
        SDL_PushEvent(&e);
        Frames(1);
    }
    /// Moves onto the object and clicks it; false when it is not on screen.
    bool Click(const std::string& name) {
        const SDL_Point at = Centre(name);
        if (at.x < 0) return false;
        MoveMouse(at);
        Button(at, true);
        Frames(2);
        Button(at, false);
        Frames(1);
        Settle();
        return true;
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
        Frames(1);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
        // A release reads as held for one more frame (a tap shorter than a frame still
        // counts): the next press must come after it.
        Frames(2);
        Settle();
    }
    void Pad(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(button);
        SDL_PushEvent(&e);
        Frames(1);
        e.type = SDL_CONTROLLERBUTTONUP;
        SDL_PushEvent(&e);
        Frames(2);
        Settle();
    }
    /// A screen change fades and slides the old screen out before the new one comes in: half a
    /// second covers both.
    void Settle() { Frames(30); }

private:
    engine::Window& window_;
};

}  // namespace testplayer
