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

void ScreenInteraction::Setup() {
    ScreenInteractable* i = interactable();
    if (!i) return;
    subscribed_ = true;
    i->onInteractStart.Subscribe([this] { InteractStart(); }, this);
    i->onInteractRelease.Subscribe([this] { InteractRelease(); }, this);
    i->onInteractEnd.Subscribe([this] { InteractEnd(); }, this);
    i->onHoverOn.Subscribe([this] { HoverOver(); }, this);
    i->onHoverOff.Subscribe([this] { HoverOff(); }, this);
    i->onSelected.Subscribe([this](bool instant) { Selected(instant); }, this);
    i->onDeselected.Subscribe([this](bool instant) { Deselected(instant); }, this);
    i->onLocked.Subscribe([this] { Locked(); }, this);
    i->onUnlocked.Subscribe([this] { Unlocked(); }, this);
}

void ScreenInteraction::OnDestroy() {
    if (!subscribed_) return;
    ScreenInteractable* i = _interactable.Get();
    if (!i) return;
    for (auto* e : {&i->onInteractStart, &i->onInteractRelease, &i->onInteractEnd, &i->onHoverOn,
                    &i->onHoverOff, &i->onLocked, &i->onUnlocked})
        e->UnsubscribeOwner(this);
    i->onSelected.UnsubscribeOwner(this);
    i->onDeselected.UnsubscribeOwner(this);
}

}  // namespace WispModules::ScreenControl
