/*
 * Turns a snapshot of what is held into per-frame input: key and button edges, and touches with
 * phases. Advance does the work, moving the current keys and buttons to the previous set and
 * matching touches by finger id; the getters only read the result, so they agree with each other
 * until the next Advance. All state is one process-wide InputState, which Reset replaces whole.
 * Changing the source leaves a pending cancel for the following Advance.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeReset.h"
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <bitset>

namespace engine {

namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::Count);

struct InputState {
    std::bitset<kKeyCount> keys, previousKeys;
    std::array<bool, 3> buttons{}, previousButtons{};
    Vector2 mouse{0.0f, 0.0f};
    Vector2 scroll{0.0f, 0.0f};
    std::vector<Touch> touches;
    // Fingers whose touch was canceled while still down: ignored until they lift.
    std::vector<int> suppressed;
    // Set by a change of source and used up by the next Advance.
    bool cancelPending = false;
    bool quit = false;
    std::shared_ptr<InputSource> source;
};

InputState& State() {
    static InputState state;
    return state;
}

std::size_t KeyIndex(KeyCode key) {
    const auto index = static_cast<std::size_t>(key);
    // Codes out of range fall on None's bit, which Advance keeps clear, so they read as not held.
    return index < kKeyCount ? index : 0;
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsLive(const Touch& touch) {
    return touch.phase != TouchPhase::ended && touch.phase != TouchPhase::canceled;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return key != KeyCode::None && State().keys[KeyIndex(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    const std::size_t i = KeyIndex(key);
    return key != KeyCode::None && State().keys[i] && !State().previousKeys[i];
}
bool Input::GetKeyUp(KeyCode key) {
    const std::size_t i = KeyIndex(key);
    return key != KeyCode::None && !State().keys[i] && State().previousKeys[i];
}

bool Input::anyKeyDown() {
    // Held now but not before: going from {A} to {A, Space} leaves only Space's bit.
    return (State().keys & ~State().previousKeys).any();
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: index {} out of range (touchCount {})", index, touches.size());
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return State().touches;
}

Vector2 Input::mousePosition() {
    return State().mouse;
}

Vector2 Input::mouseScrollDelta() {
    return State().scroll;
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && State().buttons[static_cast<std::size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    if (!ValidButton(button)) return false;
    const auto i = static_cast<std::size_t>(button);
    return State().buttons[i] && !State().previousButtons[i];
}
bool Input::GetMouseButtonUp(int button) {
    if (!ValidButton(button)) return false;
    const auto i = static_cast<std::size_t>(button);
    return !State().buttons[i] && State().previousButtons[i];
}

bool Input::quitRequested() {
    return State().quit;
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
    InputState& s = State();
    // Setting the same source again leaves its touches alone.
    if (s.source != source) s.cancelPending = true;
    s.source = std::move(source);
    if (Runtime::Exists()) Runtime::Current().System<InputSystem>();
}

const std::shared_ptr<InputSource>& Input::source() {
    return State().source;
}

void Input::Advance(const InputSnapshot& now) {
    InputState& s = State();
    // Must come before the reset, or the down and up edges would have nothing to compare with.
    s.previousKeys = s.keys;
    s.keys.reset();
    for (KeyCode key : now.keysHeld) s.keys.set(KeyIndex(key));
    // A tap shows as down this frame and, unless the key is reported again, as up in the next.
    for (KeyCode key : now.keysTapped) s.keys.set(KeyIndex(key));
    s.keys.reset(0);  // None is never held
    s.previousButtons = s.buttons;
    s.buttons = now.mouseButtons;
    s.mouse = now.mouse;
    s.scroll = now.mouseScroll;
    // Latched: a later snapshot without the request does not clear it, only Reset does.
    if (now.quitRequested) s.quit = true;

    // What is down now, the mouse's left button as one more finger. A repeated id keeps its
    // first position.
    std::vector<std::pair<int, Vector2>> down;
    auto addDown = [&down](int id, Vector2 position) {
        for (auto& [existing, _] : down)
            if (existing == id) return;
        down.emplace_back(id, position);
    };
    // Negative ids are dropped, which keeps -1 for the mouse.
    for (auto& [id, position] : now.pointers)
        if (id >= 0) addDown(id, position);
    if (now.mouseButtons[0]) addDown(kMouseFingerId, now.mouse);

    auto isDown = [&down](int id) -> const Vector2* {
        for (auto& [existing, position] : down)
            if (existing == id) return &position;
        return nullptr;
    };
    // A lifted finger is forgotten here, before the loops below, so its id can begin a touch
    // again.
    std::erase_if(s.suppressed, [&](int id) { return !isDown(id); });

    // The source's own cancel covers every finger it reports now; a change of source only
    // ends the old source's touches, and the new source's fingers begin as usual.
    const bool cancel = now.cancelTouches || s.cancelPending;
    const bool suppressHeld = now.cancelTouches;
    s.cancelPending = false;

    std::vector<Touch> next;
    std::vector<int> seen;
    // Fingers already down keep their place, so index 0 stays the first finger down.
    for (const Touch& previous : s.touches) {
        // Ended and canceled touches have had their one frame and drop out here.
        if (!IsLive(previous)) continue;
        // Marks the id as handled, so a finger canceled this frame cannot also begin in it; after
        // a change of source the same id begins one frame later.
        seen.push_back(previous.fingerId);
        Touch touch = previous;
        touch.deltaPosition = {0.0f, 0.0f};
        const Vector2* position = isDown(previous.fingerId);
        if (cancel) {
            touch.phase = TouchPhase::canceled;
            if (position && suppressHeld) s.suppressed.push_back(previous.fingerId);
        } else if (!position) {
            // An ended touch keeps its last known position, with zero movement.
            touch.phase = TouchPhase::ended;
        } else {
            // From (100, 50) to (104, 50) gives (4, 0) and moved; an exact zero gives stationary.
            touch.deltaPosition = *position - previous.position;
            touch.position = *position;
            touch.phase =
                touch.deltaPosition == Vector2(0.0f, 0.0f) ? TouchPhase::stationary : TouchPhase::moved;
        }
        next.push_back(touch);
    }
    // What is left is new: these fingers go after the older ones, in the source's order with the
    // mouse last.
    for (auto& [id, position] : down) {
        if (Contains(seen, id) || Contains(s.suppressed, id)) continue;
        if (suppressHeld) {
            // Down during a cancel: it never began, and waits for its lift.
            s.suppressed.push_back(id);
            continue;
        }
        next.push_back(Touch{id, position, {0.0f, 0.0f}, TouchPhase::began});
    }
    s.touches = std::move(next);
}

void Input::Reset() {
    State() = InputState{};
}

}  // namespace engine

// A new runtime starts with nothing held or touched; the source set up for it (a window's, a
// test's) stays.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("input", [] {
    // Copied out first because Reset drops the source. SetSource then leaves a cancel pending,
    // which finds no touches to end and lets held fingers begin as usual.
    std::shared_ptr<engine::InputSource> source = engine::Input::source();
    engine::Input::Reset();
    if (source) engine::Input::SetSource(std::move(source));
})
