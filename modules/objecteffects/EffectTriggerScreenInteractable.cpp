/*
 * Translates the events of a screen control into named effect events at this object. Awake
 * subscribes to the control and then fires its present state, so effects do not wait for a first
 * change. Hover and focus share one path, ShowHover, which drops repeats by means of hoverShown_;
 * the other events go straight to their handlers. Most handlers send a momentary event together
 * with an "Is" event whose multiplier, 1 or 0, carries the state. After a later enabling, Update
 * sends the hover state once more.
 */
#include "modules/objecteffects/EffectTriggerScreenInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <span>
#include <string_view>

namespace WispModules::ObjectEffects {

namespace {

EffectCall Call(std::string_view name, float multiplier, bool instant) {
    return {EffectEventType::GetEventTypeByName(name), multiplier, instant};
}

}  // namespace

void EffectTriggerScreenInteractable::Reflect(engine::Reflector& r) {
    r.Field("interactable", interactable);
}

void EffectTriggerScreenInteractable::Awake() {
    ScreenControl::ScreenInteractable* control =
        UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), interactable, true, true);
    using Self = EffectTriggerScreenInteractable;
    // Update and ShowHover read the control through this reference and check it, since the control
    // may be gone by then.
    control_ = engine::Ref<ScreenControl::ScreenInteractable>(control);
    // The lock events bring no argument, so their lambdas pass false; the selection events pass
    // their own value on as the instant flag.
    subscriptions_ = {
        control->onHoverOn.Listen([this] { ShowHover(true); }),
        control->onHoverOff.Listen([this] { ShowHover(false); }),
        control->onFocusOn.Listen([this] { ShowHover(true); }),
        control->onFocusOff.Listen([this] { ShowHover(false); }),
        control->onInteractStart.Listen(this, &Self::InteractStart),
        control->onInteractRelease.Listen(this, &Self::InteractRelease),
        control->onInteractEnd.Listen(this, &Self::InteractEnd),
        control->onLocked.Listen([this] { Locked(false); }),
        control->onUnlocked.Listen([this] { Unlocked(false); }),
        control->onSelected.Listen(this, &Self::Selected),
        control->onDeselected.Listen(this, &Self::Deselected),
    };
    // The handlers are called directly because ShowHover returns early when the state is
    // unchanged: for a control not hovered, hoverShown_ would already be false and no starting
    // state would be sent.
    hoverShown_ = control->isShownHovered();
    if (hoverShown_) {
        HoverOn();
    } else {
        HoverOff();
    }
    // Passed as instant, so a control that starts locked or selected shows it at once rather than
    // playing the change.
    if (control->interactable()) {
        Unlocked(true);
    } else {
        Locked(true);
    }
    if (control->isSelected()) {
        Selected(true);
    } else {
        Deselected(true);
    }
}

// The span points into the caller's braced list, which lives until the end of the calling
// statement; it must not be kept beyond that.
void EffectTriggerScreenInteractable::Fire(std::initializer_list<EffectCall> calls) {
    EffectEventSystem::FireEffects(gameObject(), {},
                                   std::span<const EffectCall>(calls.begin(), calls.size()));
}

void EffectTriggerScreenInteractable::Update() {
    if (!resync_) return;
    // Cleared before the control is looked up, so one enabling leads to one attempt at most.
    resync_ = false;
    const ScreenControl::ScreenInteractable* control = control_.Get();
    if (!control) return;
    hoverShown_ = control->isShownHovered();
    // Only the state event is sent, and instantly: ET-HoverOn or ET-HoverOff would play a change
    // that did not just happen.
    Fire({Call("ET-IsHovering", hoverShown_ ? 1.0f : 0.0f, true)});
}

void EffectTriggerScreenInteractable::ShowHover(bool shown) {
    const ScreenControl::ScreenInteractable* control = control_.Get();
    // Off only when neither the pointer nor the keys are still on the control.
    const bool now = shown || (control && control->isShownHovered());
    // If the pointer enters and focus follows, the second call ends here. If the pointer then
    // leaves while focus remains, now is still true and nothing fires.
    if (now == hoverShown_) return;
    hoverShown_ = now;
    if (now) {
        HoverOn();
    } else {
        HoverOff();
    }
}

void EffectTriggerScreenInteractable::HoverOn() {
    Fire({Call("ET-HoverOn", 1.0f, false), Call("ET-IsHovering", 1.0f, false)});
}

void EffectTriggerScreenInteractable::HoverOff() {
    Fire({Call("ET-HoverOff", 1.0f, false), Call("ET-IsHovering", 0.0f, false)});
}

void EffectTriggerScreenInteractable::InteractStart() {
    Fire({Call("ET-InputStart", 1.0f, false), Call("ET-IsPressed", 1.0f, false)});
}

// Sends no ET-IsPressed: the pressed state holds until InteractEnd sets it to 0.
void EffectTriggerScreenInteractable::InteractRelease() {
    Fire({Call("ET-InputRelease", 1.0f, false)});
}

void EffectTriggerScreenInteractable::InteractEnd() {
    Fire({Call("ET-InputEnd", 1.0f, false), Call("ET-IsPressed", 0.0f, false)});
}

void EffectTriggerScreenInteractable::Locked(bool instant) {
    Fire({Call("ET-Locked", 1.0f, instant), Call("ET-IsLocked", 1.0f, instant)});
}

void EffectTriggerScreenInteractable::Unlocked(bool instant) {
    Fire({Call("ET-Unlocked", 1.0f, instant), Call("ET-IsLocked", 0.0f, instant)});
}

void EffectTriggerScreenInteractable::Selected(bool instant) {
    Fire({Call("ET-Selected", 1.0f, instant), Call("ET-IsSelected", 1.0f, instant)});
}

void EffectTriggerScreenInteractable::Deselected(bool instant) {
    Fire({Call("ET-Deselected", 1.0f, instant), Call("ET-IsSelected", 0.0f, instant)});
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectTriggerScreenInteractable,
                          "EffectTriggerScreenInteractable")
