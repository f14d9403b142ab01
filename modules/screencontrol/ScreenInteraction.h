#pragma once
// The base of the ready-made behaviours of a control: it finds the nearest interactable on its
// object or above and hands each of its events to a virtual hook. Without an interactable it
// subscribes to nothing.

#include "engine/core/Event.h"
#include "modules/screencontrol/ScreenElement.h"

#include <vector>

namespace WispModules::ScreenControl {

class ScreenInteractable;

class ScreenInteraction : public ScreenElement {
public:
    ScreenInteractable* interactable();

    virtual void InteractStart() {}
    virtual void InteractRelease() {}
    virtual void InteractEnd() {}
    virtual void HoverOver() {}
    virtual void HoverOff() {}
    virtual void Locked() {}
    virtual void Unlocked() {}
    virtual void Selected(bool /*instant*/) {}
    virtual void Deselected(bool /*instant*/) {}

protected:
    void Setup() override;

private:
    engine::Ref<ScreenInteractable> _interactable;
    bool looked_ = false;
    /// What it listens to on its control, ending with it.
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace WispModules::ScreenControl
