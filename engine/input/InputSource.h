#pragma once
// Where input comes from: a window's event queue, a script for headless runs. A source only
// reports what is held now; the input system works out what went down, went up or moved by
// comparing with the previous frame, so every source gets the same edge rules.

#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace engine {

/// The state of every input device at one poll. Positions are in pixels with the origin at the
/// bottom-left corner of the window (y up), like the world.
struct InputSnapshot {
    /// Keys held down right now.
    std::set<KeyCode> keysHeld;
    /// Keys that went down and came back up between two polls (a tap shorter than a frame).
    /// They read as held for this one frame, so the game still sees the press and the release.
    std::set<KeyCode> keysTapped;
    /// Fingers on the screen right now: (finger id, position). Ids are the source's own, >= 0,
    /// stable while the finger stays down. A source must not also report the mouse events a
    /// platform synthesises from touches, or one finger would count twice.
    std::vector<std::pair<int, Vector2>> pointers;
    /// Mouse position (pixels, bottom-left origin).
    Vector2 mouse{0.0f, 0.0f};
    /// Mouse buttons held: 0 left, 1 right, 2 middle. The left button also reads as a touch
    /// (finger id Input::kMouseFingerId).
    std::array<bool, 3> mouseButtons{false, false, false};
    /// Wheel movement since the last poll (lines; y up, x right).
    Vector2 mouseScroll{0.0f, 0.0f};
    /// Set when every current touch should end as canceled (the window lost focus, the
    /// platform took the touches over).
    bool cancelTouches = false;
    /// The user asked to close the window.
    bool quitRequested = false;
};

/// A provider of input snapshots. Poll is called once per frame on the main thread, at the
/// start of the frame, with the snapshot cleared to "nothing held".
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Fills `now` with what is held at this moment.
    virtual void Poll(InputSnapshot& now) = 0;
};

}  // namespace engine
