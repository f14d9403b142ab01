#pragma once
// The events the interface's event system delivers to components, and the data they carry.
// A component takes an event by deriving from its handler interface; delivery goes to every
// enabled component of the target object that has it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

#include <vector>

namespace engine {

enum class MoveDirection { left, up, right, down, none };

struct BaseEventData {
    /// Set by a handler that dealt with the event.
    bool used = false;
};

struct PointerEventData : BaseEventData {
    /// Input::kMouseFingerId for the mouse, else the finger id.
    int pointerId = 0;
    /// Pixels from the lower left.
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    /// Wheel movement this frame (mouse only), in lines.
    Vector2 scrollDelta{0.0f};
    /// The object the pointer is over (the top graphic), or empty.
    Ref<GameObject> pointerCurrentRaycast;
    /// The object that got the enter event (the top handler of it).
    Ref<GameObject> pointerEnter;
    /// Handler of the press, of the drag, and the object first hit by the press.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> rawPointerPress;
    /// Objects the pointer is over that got enter events (deepest first).
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    /// A drag is in progress (past the event system's threshold).
    bool dragging = false;
    bool pressed = false;
};

struct AxisEventData : BaseEventData {
    MoveDirection moveDir = MoveDirection::none;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};
struct IMoveHandler {
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& e) = 0;
};
struct ISubmitHandler {
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& e) = 0;
};
struct ICancelHandler {
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& e) = 0;
};

class ExecuteEvents {
public:
    /// Whether an enabled component of `object` takes events of interface H.
    template <class H>
    static bool CanHandle(const GameObject* object) {
        if (!object || !object->activeInHierarchy()) return false;
        for (const auto& c : object->components())
            if (c->enabled() && ComponentCast<H>(c.get())) return true;
        return false;
    }
    /// Delivers to every enabled handler of `object`; true if there was one. The component
    /// list is walked by index, so a handler may add components (not remove them).
    template <class H, class E, class F>
    static bool Execute(GameObject* object, E& data, F call) {
        if (!CanHandle<H>(object)) return false;
        Ref<GameObject> keep(object);
        for (std::size_t i = 0; keep && i < object->components().size(); ++i) {
            Component* c = object->components()[i].get();
            if (!c->enabled()) continue;
            if (auto* h = ComponentCast<H>(c)) call(*h, data);
        }
        return true;
    }
    /// The object or its nearest ancestor that takes events of H, or nullptr.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->parentObject())
            if (CanHandle<H>(o)) return o;
        return nullptr;
    }
    /// Delivers to the nearest handler at or above `object`; returns it (or nullptr).
    template <class H, class E, class F>
    static GameObject* ExecuteHierarchy(GameObject* object, E& data, F call) {
        GameObject* target = GetEventHandler<H>(object);
        if (target) Execute<H>(target, data, call);
        return target;
    }
};

}  // namespace engine
