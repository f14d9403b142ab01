#pragma once
// An entity member that turns its object's transitions into effect events, so the object
// counts as visible (or hidden) only once the effects that answer "ET-IsVisible" and
// "ET-Appearing" (or "ET-Disappearing") have finished; at once when none answers.

#include "modules/entities/Entity.h"
#include "modules/objecteffects/EffectHit.h"

#include <array>
#include <functional>

namespace WispModules::ObjectEffects {

class EffectTriggerEntity : public Entities::Entity {
public:
    void EntityAppearing() override;
    void EntityAppeared() override;
    void EntityDisappearing() override;
    void EntityDisappeared() override;
    void EntityHide() override;

protected:
    void Setup() override;

private:
    void Fire(std::array<EffectCall, 2> calls, int count, const std::function<void()>& onDone);

    EffectEventType* isVisible_ = nullptr;
    EffectEventType* appearing_ = nullptr;
    EffectEventType* appeared_ = nullptr;
    EffectEventType* disappearing_ = nullptr;
    EffectEventType* disappeared_ = nullptr;
    EffectEventType* hidden_ = nullptr;
    // Made once: the transitions fire without building a callback each time.
    std::function<void()> completeAppearing_;
    std::function<void()> completeDisappearing_;
};

}  // namespace WispModules::ObjectEffects
