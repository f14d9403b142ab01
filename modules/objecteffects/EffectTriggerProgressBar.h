#pragma once
// Turns a value bar's changes into effect events at its object: "ET-Increase" or
// "ET-Decrease" with the bar's fraction, "ET-Change" with it too, and "ET-Max" / "ET-Min" when
// the bar reaches full or empty. The bar's value at creation counts as an instant change from 0.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace WispModules::ScreenControl {
class ValueBar;
}

namespace WispModules::ObjectEffects {

class EffectTriggerProgressBar : public engine::Component {
public:
    /// The bar on this object or below (inactive included), added when there is none.
    engine::Ref<ScreenControl::ValueBar> progressBar;
    /// The value last handled.
    float lastValue = 0.0f;

    void Awake() override;
    void OnDestroy() override { subscription_ = {}; }
    void Reflect(engine::Reflector& r) override;

    /// Fires the events for a change to `value`.
    void ValueUpdated(float value, bool instant);

private:
    engine::Subscription subscription_;
};

}  // namespace WispModules::ObjectEffects
