/*
 * Connects a behaviour to the control it belongs to. Setup finds the interactable once and
 * subscribes a small forwarder for each of its press, hover, selection and lock events, which
 * calls the virtual hook of the derived class.
 */
#include "modules/screencontrol/ScreenInteraction.h"

#include "engine/core/GameObject.h"
#include "modules/screencontrol/ScreenInteractable.h"

namespace WispModules::ScreenControl {

ScreenInteractable* ScreenInteraction::interactable() {
    if (!looked_) {
        looked_ = true;
        _interactable =
            engine::Ref<ScreenInteractable>(gameObject().GetComponentInParent<ScreenInteractable>(true));
    }
    return _interactable.Get();
}

// A class that overrides this must call it, or none of its hooks will run. CheckSetup does not
// repeat it, so an interactable added above later is not picked up.
void ScreenInteraction::Setup() {
    ScreenInteractable* i = interactable();
    if (!i) return;
    // The listeners capture this, so their subscriptions are kept in a member and must not outlive
    // the component.
    subscriptions_.push_back(i->onInteractStart.Listen([this] { InteractStart(); }));
    subscriptions_.push_back(i->onInteractRelease.Listen([this] { InteractRelease(); }));
    subscriptions_.push_back(i->onInteractEnd.Listen([this] { InteractEnd(); }));
    subscriptions_.push_back(i->onHoverOn.Listen([this] { HoverOver(); }));
    subscriptions_.push_back(i->onHoverOff.Listen([this] { HoverOff(); }));
    subscriptions_.push_back(i->onSelected.Listen([this](bool instant) { Selected(instant); }));
    subscriptions_.push_back(i->onDeselected.Listen([this](bool instant) { Deselected(instant); }));
    subscriptions_.push_back(i->onLocked.Listen([this] { Locked(); }));
    subscriptions_.push_back(i->onUnlocked.Listen([this] { Unlocked(); }));
}

}  // namespace WispModules::ScreenControl
