#pragma once
// Turns a control's pointer and selection states into effect events at its object, so a
// button's press, hover, lock and selection feedback is authored as effects, never coded.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/objecteffects/EffectHit.h"

#include <array>
#include <initializer_list>

namespace WispModules::ScreenControl {
class ScreenInteractable;
}

namespace WispModules::ObjectEffects {

class EffectTriggerScreenInteractable : public engine::Component {
public:
    /// The control listened to; when not set, the first one on the object or under it
    /// (inactive ones included), else one added to the object, at creation.
    engine::Ref<ScreenControl::ScreenInteractable> interactable;

    /// Finds the control, listens to it and fires its current hover, lock and selection state
    /// (the latter two instantly) so the effects start from where the control is.
    void Awake() override;
    /// Shown again (its screen opened): the hover state is put right on the next frame, since
    /// what happened while it was hidden never reached its effects.
    void OnEnable() override {
        resync_ = wasEnabled_;
        wasEnabled_ = true;
    }
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void Fire(std::initializer_list<EffectCall> calls);
    /// The pointer's hover and the keyboard's focus show alike: one on when either begins,
    /// one off when both have ended.
    void ShowHover(bool shown);
    void HoverOn();
    void HoverOff();
    void InteractStart();
    void InteractRelease();
    void InteractEnd();
    void Locked(bool instant);
    void Unlocked(bool instant);
    void Selected(bool instant);
    void Deselected(bool instant);

    // One token per control event: they end the listening when this component goes.
    std::array<engine::Subscription, 11> subscriptions_;
    engine::Ref<ScreenControl::ScreenInteractable> control_;
    bool hoverShown_ = false;
    bool resync_ = false;
    bool wasEnabled_ = false;  // the first enabling follows Awake, which put the state right
};

}  // namespace WispModules::ObjectEffects
