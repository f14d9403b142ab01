/*
 * Turns SDL events into the input snapshot of each frame. HandleEvent updates running state as the
 * window passes events on, and Poll copies that state out, then clears what belongs to one frame:
 * taps, scroll and the cancel flag. Held keys, buttons and fingers last until their release or a
 * loss of focus. Gamepad buttons share the key sets with the keyboard, while the left stick has a
 * set of its own that Poll merges in last.
 */
#include "engine/platform/SdlInputSource.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

SdlInputSource::SdlInputSource(Window& window) : window_(&window) {
    subscription_ = window.onEvent.Listen([this](const SDL_Event& event) { HandleEvent(event); });
    // Pads already plugged in announce themselves with an added event once this is up.
    controllersInit_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Pads are closed while their subsystem is still up. SDL counts inits and quits, so the quit is
// made only to match an init that succeeded here.
SdlInputSource::~SdlInputSource() {
    for (SDL_GameController* pad : controllers_) SDL_GameControllerClose(pad);
    if (controllersInit_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The ranges rely on SDL numbering letters, digits and F1 to F12 in sequence and on KeyCode doing
// the same: SDLK_c is 2 past SDLK_a and becomes A + 2. Keys not covered, such as the keypad
// digits, give None.
KeyCode SdlInputSource::TranslateKey(int key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        // Both Enter keys read as Return, so a check for Return covers either.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_EQUALS:
            return KeyCode::Equals;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_BACKSLASH:
            return KeyCode::Backslash;
        case SDLK_SEMICOLON:
            return KeyCode::Semicolon;
        case SDLK_QUOTE:
            return KeyCode::Quote;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_COMMA:
            return KeyCode::Comma;
        case SDLK_PERIOD:
            return KeyCode::Period;
        case SDLK_SLASH:
            return KeyCode::Slash;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
    // SDL reports window points with y down; the game works in drawable pixels with y up.
    const Vector2 points =
        window_ ? Vector2(window_->windowSize()) : Vector2(Screen::width(), Screen::height());
    // Drawable pixels per window point. A drawable of 2560 by 1440 in a window 1280 points wide
    // gives 2, so point (100, 50) becomes (200, 1340). A window without width falls back to 1
    // rather than dividing by zero.
    const float scale = points.x > 0.0f ? static_cast<float>(Screen::width()) / points.x : 1.0f;
    auto toPixels = [&](float x, float y) {
        return Vector2(x * scale, static_cast<float>(Screen::height()) - y * scale);
    };
    switch (event.type) {
        case SDL_KEYDOWN:
            // Key repeat sends further key-down events; inserting into a set makes them harmless.
            if (KeyCode k = TranslateKey(event.key.keysym.sym); k != KeyCode::None) held_.insert(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = TranslateKey(event.key.keysym.sym); k != KeyCode::None) {
                held_.erase(k);
                tapped_.insert(k);  // reads as held this frame even if it went down and up between polls
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_ = toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send made-up mouse events; the finger events count instead.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL numbers the middle button 2 and the right one 3, so the order here has to be
            // mapped. Extra buttons are dropped before they can index the arrays.
            int index = event.button.button == SDL_BUTTON_LEFT     ? 0
                        : event.button.button == SDL_BUTTON_RIGHT  ? 1
                        : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                   : -1;
            if (index < 0) break;
            mouse_ = toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // A release counts as a tap only when its press was seen, so one that arrives after a
            // focus loss has cleared the buttons adds nothing.
            if (!down && buttons_[index]) buttonsTapped_[index] = true;
            buttons_[index] = down;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            const long long id = static_cast<long long>(event.tfinger.fingerId);
            // Finger positions come as fractions of the window with y down, so they scale by the
            // drawable size directly instead of through toPixels: y 0.25 on a height of 720
            // becomes 540.
            fingers_[id] = Vector2(event.tfinger.x * static_cast<float>(Screen::width()),
                                   (1.0f - event.tfinger.y) * static_cast<float>(Screen::height()));
            // A motion can also bring an unknown finger, for instance one still down after a focus
            // loss emptied the maps; it gets an id here as well.
            if (!fingerIds_.count(id)) {
                // The smallest id no finger holds, so ids stay small and stable while held.
                auto used = [this](int candidate) {
                    for (auto& entry : fingerIds_)
                        if (entry.second == candidate) return true;
                    return false;
                };
                // With 0 and 2 in use the next finger gets 1.
                int next = 0;
                while (used(next)) ++next;
                fingerIds_[id] = next;
            }
            break;
        }
        case SDL_FINGERUP: {
            const long long id = static_cast<long long>(event.tfinger.fingerId);
            // Both maps must lose the finger together. Poll looks ids up with operator[], which
            // would quietly create id 0 for a finger that has none.
            fingers_.erase(id);
            fingerIds_.erase(id);
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus may not arrive here, so
                // what is held is dropped now or it could stay stuck. The cancel flag tells the
                // next snapshot that touches were cut off, not lifted.
                cancel_ = true;
                held_.clear();
                fingers_.clear();
                fingerIds_.clear();
                buttons_ = {false, false, false};
            }
            break;
        case SDL_MOUSEWHEEL:
            // Several wheel events may come before one poll, so their steps add up. SDL marks
            // reversed scrolling as flipped, and the sign undoes that.
            scroll_ += Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) *
                       (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // In an added event this field is a device index, which is what opening needs, and not
            // the instance id that other controller events carry.
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (KeyCode k = TranslateControllerButton(event.cbutton.button); k != KeyCode::None) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                    held_.insert(k);
                } else {
                    held_.erase(k);
                    tapped_.insert(k);
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            HandleStick(event.caxis.axis, event.caxis.value);
            break;
        case SDL_QUIT:
            // Not cleared by Poll, so every later snapshot repeats the request.
            quit_ = true;
            break;
        default:
            break;
    }
}

// Tapped keys are also added to the held ones, so a press and release between two polls still
// shows as held for one frame. Pointers are appended, so the snapshot should come in with an empty
// pointer list.
void SdlInputSource::Poll(InputSnapshot& now) {
    now.keysHeld = held_;
    now.keysTapped = tapped_;
    for (KeyCode k : tapped_) now.keysHeld.insert(k);
    tapped_.clear();
    for (auto& [sdl, position] : fingers_) now.pointers.emplace_back(fingerIds_[sdl], position);
    // The map is ordered by SDL's finger ids; the snapshot lists pointers by the small ids
    // instead.
    std::sort(now.pointers.begin(), now.pointers.end(), [](auto& a, auto& b) { return a.first < b.first; });
    now.mouse = mouse_;
    for (int i = 0; i < 3; ++i) now.mouseButtons[i] = buttons_[i] || buttonsTapped_[i];
    buttonsTapped_ = {false, false, false};
    now.cancelTouches = cancel_;
    cancel_ = false;
    now.quitRequested = quit_;
    now.mouseScroll = scroll_;
    scroll_ = Vector2(0.0f);
    // The left stick past half way holds its direction like the d-pad does.
    for (KeyCode k : stickHeld_) now.keysHeld.insert(k);
}

KeyCode SdlInputSource::TranslateControllerButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GamepadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::GamepadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::GamepadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::GamepadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::GamepadRight;
        default:
            return KeyCode::None;
    }
}

// Works on stickHeld_ and not on held_, so a stick back at the centre cannot release a d-pad
// button that is still down.
void SdlInputSource::HandleStick(int axis, int value) {
    // Half of the axis range, which runs from -32768 to 32767.
    constexpr int kHalfWay = 16384;
    // SDL's y axis points down.
    KeyCode negative, positive;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        negative = KeyCode::GamepadLeft;
        positive = KeyCode::GamepadRight;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        negative = KeyCode::GamepadUp;
        positive = KeyCode::GamepadDown;
    } else {
        return;
    }
    // Dropping both directions first means a stick that swings across or returns to the centre
    // leaves nothing behind. On the x axis -20000 holds GamepadLeft, and -10000 holds neither.
    stickHeld_.erase(negative);
    stickHeld_.erase(positive);
    if (value <= -kHalfWay) stickHeld_.insert(negative);
    if (value >= kHalfWay) stickHeld_.insert(positive);
}

void SdlInputSource::OpenController(int deviceIndex) {
    // A joystick that SDL has no controller mapping for is skipped. The others must be opened,
    // since SDL sends button and axis events only for open controllers; they stay open until the
    // destructor.
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(pad);
}

}  // namespace engine
