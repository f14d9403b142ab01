/*
 * Turns the frame's mouse, touch and key input into events for interface objects. Process runs the
 * mouse first, then the fingers, then navigation. ProcessPointer finds the object under a pointer
 * and sends enter, exit, press, drag, click and scroll events, keeping its state between frames in
 * pointers_ and casts_. Navigation works on the selected object, which presses and keys both
 * change through SetSelectedGameObject. Keys that had an effect are gathered in usedKeys_ until
 * the next Process.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <vector>

MOODSLOPE_COMPONENT_NAMED(engine::EventSystem, "EventSystem")

namespace engine {
namespace {
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> list;
    return list;
}

// Holds plain pointers, so a catcher has to be removed before it is destroyed.
std::vector<ICancelHandler*>& CancelCatchers() {
    static std::vector<ICancelHandler*> list;
    return list;
}

GameObject* TopHit(Vector2 position) {
    // Kept between calls so that its storage is reused; the front entry is taken as the top
    // graphic.
    static std::vector<Graphic*> hits;
    GraphicRaycaster::RaycastAll(position, hits);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

// Reports the first key of the list that went down; if two go down in one frame, the later one is
// not seen.
bool AnyKeyDown(std::initializer_list<KeyCode> keys, KeyCode& which) {
    for (KeyCode k : keys)
        if (Input::GetKeyDown(k)) {
            which = k;
            return true;
        }
    return false;
}
}  // namespace

EventSystem* EventSystem::current() {
    // The system enabled last is the current one; when it is disabled, the one enabled before it
    // takes over again.
    return Enabled().empty() ? nullptr : Enabled().back();
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
}
void EventSystem::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    // Selecting the same object again sends no events.
    if (old == object) return;
    BaseEventData e;
    // Stored before the events go out, so a handler that asks for the selection already sees the
    // new object.
    selected_ = Ref<GameObject>(object);
    if (old)
        ExecuteEvents::Execute<IDeselectHandler>(
            old, e, [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); });
    if (object)
        ExecuteEvents::Execute<ISelectHandler>(object, e,
                                               [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // Answers from the last processed frame; a pointer id with no entry, such as a lifted
    // finger's, gives false.
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.pointerCurrentRaycast;
}

bool EventSystem::PointerOnControl(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && (it->second.pointerPress || it->second.pointerDrag) && it->second.pressed;
}

// Compares the objects hovered so far with the chain under the pointer, sending exits first and
// enters after. Moving from one button to its neighbour in the same panel exits the first and
// enters the second, while the panel gets neither event. A null object empties the chain, so
// everything still hovered is left.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* over) {
    // The chain of objects the pointer is now over, the hit first, then its ancestors.
    std::vector<GameObject*> chain;
    for (GameObject* o = over; o; o = o->parentObject()) chain.push_back(o);
    auto inChain = [&](GameObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    std::vector<Ref<GameObject>> stillHovered;
    for (Ref<GameObject>& h : data.hovered) {
        GameObject* o = h.Get();
        // An object that no longer exists drops out of the list without an exit event.
        if (!o) continue;
        if (inChain(o)) {
            stillHovered.push_back(h);
            continue;
        }
        ExecuteEvents::Execute<IPointerExitHandler>(
            o, data, [](IPointerExitHandler& x, PointerEventData& d) { x.OnPointerExit(d); });
    }
    data.hovered = std::move(stillHovered);
    auto hovered = [&](GameObject* o) {
        return std::any_of(data.hovered.begin(), data.hovered.end(),
                           [o](const Ref<GameObject>& h) { return h.Get() == o; });
    };
    // Enter from the outermost new object inwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = *it;
        if (hovered(o)) continue;
        data.hovered.emplace_back(o);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            o, data, [](IPointerEnterHandler& x, PointerEventData& d) { x.OnPointerEnter(d); });
    }
    data.pointerEnter = Ref<GameObject>(ExecuteEvents::GetEventHandler<IPointerEnterHandler>(over));
}

// Advances one pointer by a frame: finds what it is over, then handles press, drag, hover, release
// and scroll in that order. A press and release in the same frame pass through both branches, so a
// quick tap still clicks. leavesOnRelease is set for fingers, which stop hovering when lifted.
void EventSystem::ProcessPointer(PointerEventData& data, Vector2 position, bool pressedNow, bool releasedNow,
                                 bool held, bool leavesOnRelease, Vector2 scroll) {
    data.delta = position - data.position;
    data.position = position;
    data.scrollDelta = scroll;
    data.used = false;
    // The cast walks every graphic of every canvas, so it is made again only when the pointer
    // moved, pressed, let go or scrolled, when what it was over went away, and every eighth frame
    // in between: an interface that changes under a resting pointer is seen at most that late.
    CastMemo& memo = casts_[data.pointerId];
    GameObject* over = data.pointerCurrentRaycast.Get();
    // overSomething tells an object that has gone from a pointer that was over nothing: the
    // reference is empty in both cases, but only the first calls for a new cast.
    const bool overGone = memo.overSomething && (!over || !over->activeInHierarchy());
    if (++memo.framesSinceCast >= kRecastEvery || data.delta != Vector2(0.0f) || pressedNow || releasedNow ||
        scroll != Vector2(0.0f) || overGone) {
        over = TopHit(position);
        memo.framesSinceCast = 0;
        memo.overSomething = over != nullptr;
    } else {
        GraphicRaycaster::LayOutCanvases();  // the canvases are laid out each frame as before
    }
    data.pointerCurrentRaycast = Ref<GameObject>(over);

    if (pressedNow) {
        data.pressed = true;
        data.eligibleForClick = true;
        data.dragging = false;
        // The press frame counts as no movement, so a jump of the pointer to the pressed spot is
        // not passed on as a delta.
        data.delta = Vector2(0.0f);
        data.pressPosition = position;
        // Enter events go out before the down event, so a control is hovered by the time it is
        // pressed.
        HandleEnterExit(data, over);
        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            over, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
        // With no down handler in the chain, the nearest click handler takes the press, so that
        // the release can still find it and click.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Pressing a control selects it; pressing anything else lets go of the selection.
        INavigable* navigable = nullptr;
        for (GameObject* o = over; o && !navigable; o = o->parentObject()) navigable = INavigable::On(o);
        SetSelectedGameObject(navigable ? &navigable->navigableObject() : nullptr);
        data.pointerPress = Ref<GameObject>(press);
        data.rawPointerPress = Ref<GameObject>(over);
        data.pointerDrag = Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    }

    if (data.pressed && !pressedNow) {
        GameObject* drag = data.pointerDrag.Get();
        // Measured from the press position, not from the last frame: with a threshold of 10, a
        // pointer pressed at (0, 0) starts the drag on reaching (6, 8).
        if (drag && !data.dragging && glm::length(position - data.pressPosition) >= dragThreshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                drag, data, [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
            data.dragging = true;
            // A drag is not a click, wherever it ends.
            data.eligibleForClick = false;
            // The press handler is not the dragged one: its press ends here, with no click.
            if (GameObject* press = data.pointerPress.Get(); press && press != drag) {
                ExecuteEvents::Execute<IPointerUpHandler>(
                    press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
                data.pointerPress = Ref<GameObject>();
            }
        }
        // Runs in the same frame as the begin event too, so the movement that crossed the
        // threshold is delivered.
        if (drag && data.dragging && data.delta != Vector2(0.0f))
            ExecuteEvents::Execute<IDragHandler>(drag, data,
                                                 [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
    }

    // A press has already updated the hovering above. A finger being lifted is skipped as well,
    // since the release branch clears its hovering.
    if (!pressedNow && (held || !leavesOnRelease)) HandleEnterExit(data, over);

    if (releasedNow && data.pressed) {
        if (GameObject* press = data.pointerPress.Get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(
                press, data, [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
            // A click needs the nearest click handler under the release to be the very object that
            // took the press. Sliding from a button's label to its icon still clicks; sliding onto
            // another button does not.
            if (data.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(over) == press)
                ExecuteEvents::Execute<IPointerClickHandler>(
                    press, data, [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
        }
        if (GameObject* drag = data.pointerDrag.Get(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(
                drag, data, [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
        // Cleared after the up, click and end-drag events, so their handlers still see the state
        // of the press.
        data.pressed = false;
        data.eligibleForClick = false;
        data.pointerPress = Ref<GameObject>();
        data.pointerDrag = Ref<GameObject>();
        data.dragging = false;
        // A lifted finger is no longer over anything.
        if (leavesOnRelease) HandleEnterExit(data, nullptr);
    }

    if (scroll != Vector2(0.0f))
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
            over, data, [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
}

void EventSystem::Process() {
    usedKeys_.clear();
    // The mouse: always there, hovering; its left button presses.
    PointerEventData& mouse = pointers_[Input::kMouseFingerId];
    mouse.pointerId = Input::kMouseFingerId;
    ProcessPointer(mouse, Input::mousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                   Input::GetMouseButton(0), false, Input::mouseScrollDelta());
    // Fingers: each its own pointer, gone once lifted.
    for (const Touch& t : Input::touches()) {
        // The mouse was handled above; running its id again would send its events twice.
        if (t.fingerId == Input::kMouseFingerId) continue;
        PointerEventData& data = pointers_[t.fingerId];
        data.pointerId = t.fingerId;
        const bool began = t.phase == TouchPhase::began;
        const bool ended = t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
        // Starts a new finger at its own position, otherwise its first delta would be measured
        // from the default (0, 0).
        if (began) data.position = t.position;
        ProcessPointer(data, t.position, began, ended, !ended, true, Vector2(0.0f));
        if (ended) {
            // Forgetting the finger lets a later touch with the same id start from fresh state.
            pointers_.erase(t.fingerId);
            casts_.erase(t.fingerId);
        }
    }
    if (sendNavigationEvents) ProcessNavigation();
}

// The result tells whether the selected object had an enabled submit handler, whatever that
// handler did with the event.
bool EventSystem::SendSubmit() {
    BaseEventData e;
    return ExecuteEvents::Execute<ISubmitHandler>(selected_.Get(), e,
                                                  [](ISubmitHandler& h, BaseEventData& d) { h.OnSubmit(d); });
}

// The selected object comes first, and having a cancel handler there is enough to end the search.
// Otherwise the catchers are asked from the newest to the oldest, until one marks the event as
// used.
bool EventSystem::SendCancel() {
    BaseEventData e;
    if (ExecuteEvents::Execute<ICancelHandler>(selected_.Get(), e,
                                               [](ICancelHandler& h, BaseEventData& d) { h.OnCancel(d); }))
        return true;
    // A catcher may close its screen and so remove itself or others: walk a copy.
    const std::vector<ICancelHandler*> catchers = CancelCatchers();
    for (auto it = catchers.rbegin(); it != catchers.rend() && !e.used; ++it) {
        const auto& live = CancelCatchers();
        // The copy may hold a catcher that an earlier one has just removed, so each is looked up
        // in the live list before it is called.
        if (std::find(live.begin(), live.end(), *it) != live.end()) (*it)->OnCancel(e);
    }
    return e.used;
}

void EventSystem::AddCancelCatcher(ICancelHandler* catcher) {
    if (catcher) CancelCatchers().push_back(catcher);
}

void EventSystem::RemoveCancelCatcher(ICancelHandler* catcher) {
    auto& list = CancelCatchers();
    // Removes each entry for this catcher, even if it was added more than once.
    list.erase(std::remove(list.begin(), list.end(), catcher), list.end());
}

// Returns true when the selection moved or a handler used the event; the callers then mark the key
// as used.
bool EventSystem::SendMove(MoveDirection dir) {
    GameObject* selected = selected_.Get();
    INavigable* current = INavigable::On(selected);
    // A selected control that is not navigable at the moment counts as no starting point. This
    // first move only picks a control, and the direction is not applied until the next one.
    if (!current || !current->IsNavigable()) {
        // Nothing to move from: the first move picks the authored first control, or any.
        GameObject* first = firstSelectedGameObject.Get();
        INavigable* pick = INavigable::On(first);
        if (!pick || !pick->IsNavigable()) pick = INavigable::FindInOrder(nullptr, true);
        if (!pick) return false;
        SetSelectedGameObject(&pick->navigableObject());
        return true;
    }
    AxisEventData e;
    e.moveDir = dir;
    ExecuteEvents::Execute<IMoveHandler>(selected, e, [](IMoveHandler& h, AxisEventData& d) { h.OnMove(d); });
    if (!e.used) {
        // A control without its own move handling moves by position.
        if (INavigable* next = INavigable::FindInDirection(*current, MoveVector(dir))) {
            SetSelectedGameObject(&next->navigableObject());
            return true;
        }
    }
    return e.used;
}

// Handles Tab first, then the directions, then submit and cancel, so a submit in the same frame
// reaches the control selected by the move. A key is marked as used only when its action had an
// effect.
void EventSystem::ProcessNavigation() {
    KeyCode key = KeyCode::None;
    if (Input::GetKeyDown(KeyCode::Tab)) {
        const bool back = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        INavigable* from = INavigable::On(selected_.Get());
        if (INavigable* next = INavigable::FindInOrder(from, !back)) {
            SetSelectedGameObject(&next->navigableObject());
            usedKeys_.insert(KeyCode::Tab);
        }
    }
    ProcessMoveKeys(key);
    if (AnyKeyDown({KeyCode::Return, KeyCode::GamepadA}, key) && SendSubmit()) usedKeys_.insert(key);
    if (AnyKeyDown({KeyCode::Escape, KeyCode::GamepadB}, key) && SendCancel()) usedKeys_.insert(key);
}

// Moves once when a direction goes down and repeats while it is held. heldMove_ keeps the
// direction pressed last, so holding two repeats just one; after that one is let go, the other
// needs a new press.
void EventSystem::ProcessMoveKeys(KeyCode& key) {
    struct DirKeys {
        MoveDirection dir;
        KeyCode key, pad;
    };
    constexpr DirKeys kDirs[] = {{MoveDirection::left, KeyCode::LeftArrow, KeyCode::GamepadLeft},
                                 {MoveDirection::right, KeyCode::RightArrow, KeyCode::GamepadRight},
                                 {MoveDirection::up, KeyCode::UpArrow, KeyCode::GamepadUp},
                                 {MoveDirection::down, KeyCode::DownArrow, KeyCode::GamepadDown}};
    const double now = Time::unscaledTime();
    for (const DirKeys& d : kDirs) {
        if (AnyKeyDown({d.key, d.pad}, key)) {
            heldMove_ = d.dir;
            // The first repeat waits for repeatDelay, and a negative delay counts as zero.
            nextMoveRepeat_ = now + std::max(0.0f, repeatDelay);
            if (SendMove(d.dir)) usedKeys_.insert(key);
            continue;
        }
        if (heldMove_ != d.dir) continue;
        const bool held = Input::GetKey(d.key) || Input::GetKey(d.pad);
        if (!held) {
            heldMove_.reset();
        } else if (inputActionsPerSecond > 0.0f && now >= nextMoveRepeat_) {
            // One repeat per frame at most: a long frame never fires a burst of moves.
            nextMoveRepeat_ = std::max(nextMoveRepeat_ + 1.0 / inputActionsPerSecond, now);
            // SendMove may refuse, for example at the edge of the interface; the key is then left
            // unmarked while the repeat timer has still moved on.
            if (SendMove(d.dir)) usedKeys_.insert(Input::GetKey(d.key) ? d.key : d.pad);
        }
    }
}

// Lists the settings alone; the selection, the pointers and the repeat timer are run-time state
// and are left out.
void EventSystem::Reflect(Reflector& r) {
    r.Field("firstSelectedGameObject", firstSelectedGameObject);
    r.Field("dragThreshold", dragThreshold);
    r.Field("sendNavigationEvents", sendNavigationEvents);
    r.Field("repeatDelay", repeatDelay);
    r.Field("inputActionsPerSecond", inputActionsPerSecond);
}

}  // namespace engine
