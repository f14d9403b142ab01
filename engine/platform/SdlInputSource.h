#pragma once
// Input from the window's event queue: keyboard, mouse and touch screens.

#include "engine/core/Event.h"
#include "engine/input/InputSource.h"

#include <map>
#include <set>
#include <vector>

struct _SDL_GameController;

union SDL_Event;

namespace engine {

class Window;

class SdlInputSource : public InputSource {
public:
    /// Listens to the window's events for as long as the source lives.
    explicit SdlInputSource(Window& window);
    ~SdlInputSource() override;

    void Poll(InputSnapshot& now) override;
    /// Takes one event (the window passes each one on; tests feed events directly).
    void HandleEvent(const SDL_Event& event);

    /// The key an SDL key code stands for, or KeyCode::None.
    static KeyCode TranslateKey(int sdlKey);
    /// The key a game controller button stands for, or KeyCode::None.
    static KeyCode TranslateControllerButton(int sdlButton);

private:
    Window* window_ = nullptr;
    Subscription subscription_;  // ends with this source, or lets go if the window went first
    std::set<KeyCode> held_;
    std::set<KeyCode> tapped_;
    std::map<long long, Vector2> fingers_;  // SDL finger id -> pixels
    std::map<long long, int> fingerIds_;    // SDL finger id -> our small id
    Vector2 mouse_{0.0f, 0.0f};
    std::array<bool, 3> buttons_{false, false, false};
    std::array<bool, 3> buttonsTapped_{false, false, false};
    bool cancel_ = false;
    bool quit_ = false;
    Vector2 scroll_{0.0f, 0.0f};
    std::set<KeyCode> stickHeld_;
    bool controllersInit_ = false;
    std::vector<_SDL_GameController*> controllers_;

    void HandleStick(int axis, int value);
    void OpenController(int deviceIndex);
};

}  // namespace engine
