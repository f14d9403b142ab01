/*
 * Turns pointer, selection and submit events into state flags and the events that behaviours
 * listen to. The pointer handlers store the event first, then start or end a press or hover, where
 * the lock and the screen are checked. Each flag is changed before its event is raised, so a
 * listener that reads the control sees the new state. Between events, Update keeps the pointer
 * position current during a press or hover.
 */
#include "modules/screencontrol/ScreenInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "modules/screencontrol/ScreenBase.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteractable, "ScreenInteractable")

namespace WispModules::ScreenControl {

// A control without a screen above it passes the first test, but a modal screen can still block
// it.
bool ScreenInteractable::ScreenAllowsInput() {
    ScreenBase* s = screen();
    return (!s || s->isOpen()) && !ScreenBase::ModalScreenOver(s);
}

engine::Vector2 ScreenInteractable::relativeInputPosition() const {
    return inputPosition_ - engine::Vector2(transform().position());
}

engine::Text* ScreenInteractable::text() {
    if (!textLooked_) {
        textLooked_ = true;
        _text = engine::Ref<engine::Text>(gameObject().GetComponentInChildren<engine::Text>(true));
    }
    return _text.Get();
}

void ScreenInteractable::Store(const engine::PointerEventData& e) {
    eventData_ = e;
    inputPosition_ = e.position;
}

void ScreenInteractable::StartInteraction() {
    if (!interactable_ || !ScreenAllowsInput()) return;
    isInteracting_ = true;
    onInteractStart.Raise();
}

void ScreenInteractable::EndInteraction() {
    if (!interactable_) return;
    isInteracting_ = false;
    onInteractEnd.Raise();
    // Tested after onInteractEnd, so a listener that closes the screen or moves the hover there
    // also stops the release. A drag ends the press without a release.
    if (ScreenAllowsInput() && isHoverOver_ && !eventData_.dragging) onInteractRelease.Raise();
}

void ScreenInteractable::StartHover() {
    if (!ScreenAllowsInput()) return;
    isHoverOver_ = true;
    onHoverOn.Raise();
}

void ScreenInteractable::EndHover() {
    // Cleared before EndInteraction, which reads it: a press that ends because the pointer left
    // raises its end but no release. The screen is not asked here, so a hover can also end while
    // the screen is closing.
    isHoverOver_ = false;
    if (interactable_) onHoverOff.Raise();
    if (!holdInteractionOutsideBounds && isInteracting_) EndInteraction();
}

void ScreenInteractable::OnPointerDown(engine::PointerEventData& e) {
    Store(e);
    StartInteraction();
}
void ScreenInteractable::OnPointerUp(engine::PointerEventData& e) {
    Store(e);
    // A press that already ended (it left the control) has nothing more to end.
    if (isInteracting_) EndInteraction();
}
void ScreenInteractable::OnPointerEnter(engine::PointerEventData& e) {
    Store(e);
    StartHover();
}
void ScreenInteractable::OnPointerExit(engine::PointerEventData& e) {
    Store(e);
    EndHover();
}

void ScreenInteractable::OnSelect(engine::BaseEventData&) {
    // Selected under the pointer: a press. Anywhere else: the keys or the pad moved here.
    if (!isFocused_ && !isHoverOver_) {
        isFocused_ = true;
        onFocusOn.Raise();
    }
    if (!interactable_ || !globalSelectable) return;
    // Clicking a control under the pointer sets both flags, so isSelected() is true while
    // isSelectionShown() stays false. Arriving by keys leaves selectedByPointer_ false, and both
    // are true.
    selectedByPointer_ = isHoverOver_;
    isSelected_ = true;
    onSelected.Raise(false);
}

void ScreenInteractable::OnDeselect(engine::BaseEventData&) {
    // Focus is dropped before the lock test, so a control locked while focused still loses its
    // focus feedback.
    if (isFocused_) {
        isFocused_ = false;
        onFocusOff.Raise();
    }
    if (!interactable_ || !globalSelectable) return;
    isSelected_ = false;
    selectedByPointer_ = false;
    onDeselected.Raise(false);
}

void ScreenInteractable::OnSubmit(engine::BaseEventData& e) {
    if (!interactable_ || !ScreenAllowsInput()) return;
    e.used = true;
    isInteracting_ = true;
    onInteractStart.Raise();
    // ReleaseInteraction is used because EndInteraction would demand a hover, which the keys don't
    // give. If a start listener locks the control, SetInteractable has already ended the press and
    // this call returns without a release.
    ReleaseInteraction();
}

void ScreenInteractable::Select(bool instant) {
    isSelected_ = true;
    selectedByPointer_ = false;
    onSelected.Raise(instant);
}

void ScreenInteractable::Deselect(bool instant) {
    isSelected_ = false;
    selectedByPointer_ = false;
    onDeselected.Raise(instant);
}

void ScreenInteractable::ReleaseInteraction() {
    if (!interactable_) return;
    isInteracting_ = false;
    onInteractEnd.Raise();
    if (ScreenAllowsInput()) onInteractRelease.Raise();
}

void ScreenInteractable::SetInteractable(bool value) {
    if (value == interactable_) return;
    if (value) {
        interactable_ = true;
        onUnlocked.Raise();
        return;
    }
    // The press is ended here, before the lock: once interactable_ is false, EndInteraction
    // returns early and isInteracting_ would stay set. No release is raised, so locking in
    // mid-press never counts as a click.
    if (isInteracting_) {
        isInteracting_ = false;
        onInteractEnd.Raise();
    }
    interactable_ = false;
    onLocked.Raise();
}

bool ScreenInteractable::IsNavigable() const {
    // The cast is needed because ScreenAllowsInput is not const: it may store the screen on its
    // first lookup.
    auto* self = const_cast<ScreenInteractable*>(this);
    return isActiveAndEnabled() && globalSelectable && interactable_ && self->ScreenAllowsInput() &&
           engine::CanvasGroup::GroupInteractable(gameObject());
}

void ScreenInteractable::OnEnable() {
    Register(this);
    // The keys may have moved on while the control was hidden with its screen.
    const engine::EventSystem* events = engine::EventSystem::current();
    if (isFocused_ && (!events || events->currentSelectedGameObject() != &gameObject())) {
        isFocused_ = false;
        onFocusOff.Raise();
    }
}

void ScreenInteractable::Update() {
    if (!isInteracting_ && !isHoverOver_) return;
    // Follow the pointer of the last event: the mouse, or the finger with that id.
    if (eventData_.pointerId == engine::Input::kMouseFingerId) {
        inputPosition_ = engine::Input::mousePosition();
        return;
    }
    // When no current touch has the stored id, the last known position is kept.
    for (const engine::Touch& t : engine::Input::touches())
        if (t.fingerId == eventData_.pointerId) inputPosition_ = t.position;
}

void ScreenInteractable::Reflect(engine::Reflector& r) {
    r.Field("interactable", interactable_);
    r.Field("globalSelectable", globalSelectable);
    r.Field("holdInteractionOutsideBounds", holdInteractionOutsideBounds);
}

}  // namespace WispModules::ScreenControl
