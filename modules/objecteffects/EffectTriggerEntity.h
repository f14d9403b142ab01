#pragma once
// An entity member that turns its object's transitions into effect events, so the object
// counts as visible (or hidden) only once the effects that answer "ET-IsVisible" and
// "ET-Appearing" (or "ET-Disappearing") have finished; at once when none answers.

#include "modules/entities/Entity.h"
#include "modules/objecteffects/EffectHit.h"

#include <functional>
#include <span>

namespace WispModules::ObjectEffects {

class EffectTriggerEntity : public Entities::Entity {
public:
    void EntityAppearing() override;
    void EntityAppeared() override;
    void EntityDisappearing() override;
    void EntityDisappeared() override;
    void EntityHide() override;

protected:
    /// The most calls a kind may add to an appearance or a disappearance.
    static constexpr int kMaxExtraCalls = 3;

    void Setup() override;
    /// Calls fired after the plain ones of an appearance (`appearing`) or a disappearance,
    /// together with them and their completion; returns how many it wrote into `extra`.
    virtual int ExtraCalls(bool appearing, bool instant, std::span<EffectCall, kMaxExtraCalls> extra) {
        (void)appearing, (void)instant, (void)extra;
        return 0;
    }

private:
    void Fire(std::span<const EffectCall> calls, const std::function<void()>& onDone);
    /// The two plain calls of a transition and what the kind adds, as one fire.
    void FireTransition(bool appearing);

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
