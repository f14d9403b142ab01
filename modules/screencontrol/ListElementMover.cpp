/*
 * Moves a list element's rectangle from where it stood to its target slot's. OnMoved stores the
 * current anchors, pivot, position and size as the start and calls StartMove;
 * ListElementMoverBasic then resets its progress, and its LateUpdate raises that progress and
 * hands it to SetProgress while the rectangles differ. The slot is read again on each step, so it
 * may move during the travel. Without an element, a slot or their rectangles, the element's
 * rectangle is left alone.
 */
#include "modules/screencontrol/ListElementMover.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "modules/screencontrol/ListElement.h"
#include "modules/screencontrol/ListSlot.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ListElementMoverBasic, "ListElementMoverBasic")

namespace WispModules::ScreenControl {

namespace {
bool Same(engine::Vector2 a, engine::Vector2 b) {
    // Compares the squared distance, which saves a square root: points closer than about 0.00001
    // units count as equal, so float rounding can't keep a move alive.
    const engine::Vector2 d = a - b;
    return glm::dot(d, d) < 9.99999944e-11f;
}
engine::RectTransform* SlotRect(ListElement* e) {
    return e && e->targetSlot ? e->targetSlot->transform : nullptr;
}
}  // namespace

ListElement* ListElementMover::listElement() {
    return gameObject().GetComponent<ListElement>();
}

bool ListElementMover::isMoving() {
    ListElement* e = listElement();
    engine::RectTransform* slot = SlotRect(e);
    engine::RectTransform* own = e ? e->rectTransform() : nullptr;
    if (!slot || !own) return false;
    return !Same(own->anchorMin(), slot->anchorMin()) || !Same(own->anchorMax(), slot->anchorMax()) ||
           !Same(own->pivot(), slot->pivot()) || !Same(own->anchoredPosition(), slot->anchoredPosition()) ||
           !Same(own->sizeDelta(), slot->sizeDelta());
}

// Must run before the rectangle is changed toward a new slot: the start stays fixed until the next
// call, and SetProgress blends from it, not from the current rectangle.
void ListElementMover::OnMoved() {
    ListElement* e = listElement();
    if (engine::RectTransform* own = e ? e->rectTransform() : nullptr) {
        startAnchorMin_ = own->anchorMin();
        startAnchorMax_ = own->anchorMax();
        startPivot_ = own->pivot();
        startPosition_ = own->anchoredPosition();
        startSize_ = own->sizeDelta();
    }
    StartMove();
}

void ListElementMover::SetProgress(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    ListElement* e = listElement();
    engine::RectTransform* slot = SlotRect(e);
    engine::RectTransform* own = e ? e->rectTransform() : nullptr;
    if (!slot || !own) return;
    // With v at 0.25, a position x going from 10 to 30 gives 10 + 0.25 * 20 = 15.
    auto blend = [v](engine::Vector2 from, engine::Vector2 to) { return from + v * (to - from); };
    own->SetAnchorMin(blend(startAnchorMin_, slot->anchorMin()));
    own->SetAnchorMax(blend(startAnchorMax_, slot->anchorMax()));
    own->SetPivot(blend(startPivot_, slot->pivot()));
    own->SetAnchoredPosition(blend(startPosition_, slot->anchoredPosition()));
    own->SetSizeDelta(blend(startSize_, slot->sizeDelta()));
}

void ListElementMover::MovedInstantly() {
    ListElement* e = listElement();
    engine::RectTransform* slot = SlotRect(e);
    engine::RectTransform* own = e ? e->rectTransform() : nullptr;
    if (!slot || !own) return;
    own->SetAnchorMin(slot->anchorMin());
    own->SetAnchorMax(slot->anchorMax());
    own->SetPivot(slot->pivot());
    own->SetAnchoredPosition(slot->anchoredPosition());
    own->SetSizeDelta(slot->sizeDelta());
}

void ListElementMoverBasic::MovedInstantly() {
    // Ends the blend too; with v_ below 1, LateUpdate would go on blending from the old start once
    // the slot moved away.
    v_ = 1.0f;
    ListElementMover::MovedInstantly();
}

void ListElementMoverBasic::LateUpdate() {
    if (!isMoving()) return;
    const float dt = UtilityCollection::ObjectExtensionMethods::GetDeltaTime(
        UtilityCollection::ObjectExtensionMethods::GetTimeType(*this));
    // At rest but off its slot (the layout moved the slot): keep following it.
    if (v_ >= 1.0f) {
        ListElementMover::MovedInstantly();
        return;
    }
    v_ = speed.Move(v_, 1.0f, dt);
    SetProgress(v_);
}

void ListElementMoverBasic::Reflect(engine::Reflector& r) {
    r.Field("speed", speed);
}

}  // namespace WispModules::ScreenControl
