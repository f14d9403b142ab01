#pragma once
// The input facade the game reads: keys held / went down / went up this frame, the touch list
// and the mouse. Values change once a frame, when the input system polls its source at the
// frame's start, so every call-in of a frame sees the same input.

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Types.h"

#include <memory>
#include <vector>

namespace engine {

enum class TouchPhase { began, moved, stationary, ended, canceled };

struct Touch {
    int fingerId = 0;
    /// Pixels, origin bottom-left.
    Vector2 position{0.0f, 0.0f};
    /// Movement since the previous frame, pixels.
    Vector2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::began;
};

class Input {
public:
    /// The finger id of the touch made by the mouse's left button. Source finger ids are >= 0,
    /// so it never collides with a real finger.
    static constexpr int kMouseFingerId = -1;

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// Whether any key or gamepad button went down this frame (mouse buttons and touches
    /// are not keys).
    static bool anyKeyDown();

    /// Touches of this frame, fingers in the order they went down. A touch that ended or was
    /// canceled is listed for one frame with that phase, then dropped.
    static int touchCount();
    /// The touch at `index`; a default touch (and a logged error) when out of range.
    static Touch GetTouch(int index);
    /// Valid until the next frame's input poll.
    static const std::vector<Touch>& touches();

    static Vector2 mousePosition();
    /// Wheel movement this frame, in lines (y up).
    static Vector2 mouseScrollDelta();
    /// Buttons 0 left, 1 right, 2 middle; false for any other number.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// True from the frame in which the source reported a request to quit.
    static bool quitRequested();

    /// Sets where input comes from (nullptr: no input). Makes the input system of the current
    /// runtime if there is none yet. Touches held under the old source end as canceled.
    static void SetSource(std::shared_ptr<InputSource> source);
    static const std::shared_ptr<InputSource>& source();

    /// Takes the next snapshot: derives down/up and touch phases against the previous one.
    /// The input system calls this at the start of each frame; tests may call it directly.
    static void Advance(const InputSnapshot& now);
    /// Forgets all state and the source (a new runtime starts clean).
    static void Reset();
};

}  // namespace engine
