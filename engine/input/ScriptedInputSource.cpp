/*
 * Answers polls from a state kept in memory instead of from a device. Direct calls edit that held
 * state at once; the scheduling calls queue closures by frame that make the same edits when a poll
 * reaches their frame. A poll runs the due closures, copies the held state out, fills in quit and
 * wheel, then lets the callback change the copy.
 */
#include "engine/input/ScriptedInputSource.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void ScriptedInputSource::Poll(InputSnapshot& now) {
    const std::int64_t frame = Time::frameCount();
    ApplyScheduled(frame);
    now = held_;
    now.quitRequested = quit_;
    now.mouseScroll = scroll_;
    // Cleared once copied, so wheel turns added between two polls are summed and reported once.
    scroll_ = Vector2(0.0f);
    // The callback edits the copy, so what it writes to `now` lasts for this poll and leaves held_
    // alone.
    if (script_) script_(frame, now);
}

void ScriptedInputSource::ApplyScheduled(std::int64_t frame) {
    // Everything due up to this frame, in the order it was scheduled within a frame.
    auto end = scheduled_.upper_bound(frame);
    std::vector<std::function<void()>> due;
    // Entries are moved out and erased before any of them runs, so each runs once. Frames that
    // were skipped are caught up: after a poll at 3, a poll at 6 runs the actions for 4, 5 and 6.
    for (auto it = scheduled_.begin(); it != end; ++it) due.push_back(std::move(it->second));
    scheduled_.erase(scheduled_.begin(), end);
    for (auto& action : due) action();
}

void ScriptedInputSource::Press(KeyCode key) {
    held_.keysHeld.insert(key);
}
void ScriptedInputSource::Release(KeyCode key) {
    held_.keysHeld.erase(key);
}

void ScriptedInputSource::TouchDown(int fingerId, Vector2 position) {
    // Keeps one entry per finger id, which a second touch down moves instead of duplicating.
    for (auto& [id, at] : held_.pointers)
        if (id == fingerId) {
            at = position;
            return;
        }
    held_.pointers.emplace_back(fingerId, position);
}

void ScriptedInputSource::TouchUp(int fingerId) {
    std::erase_if(held_.pointers, [fingerId](auto& p) { return p.first == fingerId; });
}

void ScriptedInputSource::SetMouse(Vector2 position) {
    held_.mouse = position;
}

void ScriptedInputSource::SetMouseButton(int button, bool held) {
    // Buttons outside 0 to 2 are ignored, which also keeps the index within the array.
    if (button >= 0 && button < 3) held_.mouseButtons[static_cast<std::size_t>(button)] = held;
}

void ScriptedInputSource::PressAt(std::int64_t frame, KeyCode key) {
    // The closure holds a plain `this`, so this object must stay alive and in place while actions
    // are pending.
    scheduled_.emplace(frame, [this, key] { Press(key); });
}
void ScriptedInputSource::ReleaseAt(std::int64_t frame, KeyCode key) {
    scheduled_.emplace(frame, [this, key] { Release(key); });
}
void ScriptedInputSource::HoldKey(KeyCode key, std::int64_t from, std::int64_t until) {
    // Holding from 5 until 8 shows the key in the polls of 5, 6 and 7. `until` must not come
    // before `from`, or the release would run first and the key would stay down.
    PressAt(from, key);
    ReleaseAt(until, key);
}
void ScriptedInputSource::TouchDownAt(std::int64_t frame, int fingerId, Vector2 position) {
    scheduled_.emplace(frame, [this, fingerId, position] { TouchDown(fingerId, position); });
}
void ScriptedInputSource::TouchUpAt(std::int64_t frame, int fingerId) {
    scheduled_.emplace(frame, [this, fingerId] { TouchUp(fingerId); });
}
void ScriptedInputSource::HoldTouch(int fingerId, Vector2 position, std::int64_t from, std::int64_t until) {
    TouchDownAt(from, fingerId, position);
    TouchUpAt(until, fingerId);
}

}  // namespace engine
