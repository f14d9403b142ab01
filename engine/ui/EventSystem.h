#pragma once
// The interface's event system: every frame, right after input is polled, it casts the mouse
// and every touch onto the canvases and delivers enter, exit, down, up, click, drag and scroll
// events; it keeps the selected object and turns arrows, Tab, Enter, Escape and the gamepad
// into move, submit and cancel events on it. One in a scene (the last enabled one is current).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventHandlers.h"

#include <map>
#include <optional>
#include <set>

namespace engine {

class EventSystem : public Component {
public:
    /// Selected when a navigation key is pressed while nothing is selected.
    Ref<GameObject> firstSelectedGameObject;
    /// Pixels a press must move before it becomes a drag.
    float dragThreshold = 10.0f;
    bool sendNavigationEvents = true;
    /// A held arrow (or d-pad direction) moves again after `repeatDelay` seconds, then
    /// `inputActionsPerSecond` times a second, in real time (a paused game still navigates).
    float repeatDelay = 0.5f;
    float inputActionsPerSecond = 10.0f;

    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    /// Deselects the old object, selects the new one (nullptr: none).
    void SetSelectedGameObject(GameObject* object);

    /// Whether pointer `pointerId` is over a graphic of some canvas.
    bool IsPointerOverGameObject(int pointerId) const;
    /// Whether a control took this key this frame (submit, cancel, move): gameplay reading
    /// the same key should then leave it alone.
    bool KeyUsedThisFrame(KeyCode key) const { return usedKeys_.count(key) != 0; }
    /// Whether pointer `pointerId` pressed an interface handler this frame or is pressing one.
    bool PointerOnControl(int pointerId) const;

    /// One frame of event handling (the interface system calls it).
    void Process();

    /// Where Escape and the pad's B go when the selection has no cancel handler (nothing
    /// selected, or a plain button): catchers are asked from the one added last, and the first
    /// that sets `used` on the event takes the key. A screen's "back" registers here while it
    /// is enabled; it must remove itself before it goes.
    static void AddCancelCatcher(ICancelHandler* catcher);
    static void RemoveCancelCatcher(ICancelHandler* catcher);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    void ProcessPointer(PointerEventData& data, Vector2 position, bool pressedNow, bool releasedNow,
                        bool held, bool leavesOnRelease, Vector2 scroll);
    void HandleEnterExit(PointerEventData& data, GameObject* over);
    void ProcessNavigation();
    /// Sends `submit` / `cancel` / a move to the selection; true when something handled it.
    bool SendSubmit();
    bool SendCancel();
    bool SendMove(MoveDirection dir);

    /// Sends the move of a direction pressed this frame, or the repeat of the one held.
    void ProcessMoveKeys(KeyCode& key);

    /// Frames a resting pointer keeps its last hit before it is cast again.
    static constexpr int kRecastEvery = 8;
    struct CastMemo {
        int framesSinceCast = kRecastEvery;  // a new pointer is cast at once
        bool overSomething = false;
    };

    Ref<GameObject> selected_;
    std::map<int, PointerEventData> pointers_;
    std::map<int, CastMemo> casts_;
    /// The direction whose key is held for repeats, and when (real seconds) it moves next.
    std::optional<MoveDirection> heldMove_;
    double nextMoveRepeat_ = 0.0;
    std::set<KeyCode> usedKeys_;
};

}  // namespace engine
