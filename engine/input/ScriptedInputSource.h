#pragma once
// Input for headless runs and tests: keys and touches held and released at given frames, by a
// per-frame callback, or directly. Frames are numbered as Time::frameCount() during that
// frame's poll (the first frame of a fresh runtime is 1).

#include "engine/input/InputSource.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace engine {

class ScriptedInputSource : public InputSource {
public:
    using Script = std::function<void(std::int64_t frame, InputSnapshot& now)>;

    void Poll(InputSnapshot& now) override;

    // Direct control: the state stays until changed.
    void Press(KeyCode key);
    void Release(KeyCode key);
    /// Puts a finger down, or moves it if it is down.
    void TouchDown(int fingerId, Vector2 position);
    void TouchUp(int fingerId);
    void SetMouse(Vector2 position);
    void SetMouseButton(int button, bool held);
    void RequestQuit() { quit_ = true; }
    /// Turns the wheel once: reported at the next poll only.
    void Scroll(Vector2 lines) { scroll_ += lines; }

    // Scheduled control, applied at the poll of the given frame.
    void PressAt(std::int64_t frame, KeyCode key);
    void ReleaseAt(std::int64_t frame, KeyCode key);
    /// Holds `key` from frame `from` up to (not including) frame `until`.
    void HoldKey(KeyCode key, std::int64_t from, std::int64_t until);
    void TouchDownAt(std::int64_t frame, int fingerId, Vector2 position);
    void TouchUpAt(std::int64_t frame, int fingerId);
    /// Holds a finger still at `position` from frame `from` up to (not including) `until`.
    void HoldTouch(int fingerId, Vector2 position, std::int64_t from, std::int64_t until);

    /// Runs after the direct and scheduled state is written, so it may add to or change it.
    void SetScript(Script script) { script_ = std::move(script); }

private:
    void ApplyScheduled(std::int64_t frame);

    InputSnapshot held_;
    bool quit_ = false;
    Vector2 scroll_{0.0f, 0.0f};
    std::multimap<std::int64_t, std::function<void()>> scheduled_;
    Script script_;
};

}  // namespace engine
