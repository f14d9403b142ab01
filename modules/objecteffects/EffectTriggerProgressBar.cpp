/*
 * Watches a value bar and reports its changes as named effect events at this object. Awake finds
 * the bar, listens to it and handles its present value; later updates go through the same
 * ValueUpdated. That method compares with lastValue to tell the direction, builds up to three
 * calls and sends them as one fire.
 */
#include "modules/objecteffects/EffectTriggerProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/objecteffects/EffectHit.h"
#include "modules/screencontrol/ValueBar.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <array>
#include <span>

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectTriggerProgressBar, "EffectTriggerProgressBar")

namespace WispModules::ObjectEffects {

void EffectTriggerProgressBar::Awake() {
    ScreenControl::ValueBar* bar =
        UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), progressBar, true, true);
    subscription_ = bar->onValueUpdated.Listen([this](float v) { ValueUpdated(v, false); });
    // lastValue starts at 0, so a bar that begins at 0 fires nothing here.
    ValueUpdated(bar->value(), true);
}

void EffectTriggerProgressBar::ValueUpdated(float value, bool instant) {
    ScreenControl::ValueBar* bar = progressBar.Get();
    if (!bar || value == lastValue) return;
    const float maximum = bar->maxValue();
    // A bar without a positive maximum draws as empty: its fraction is 0, never a division by 0.
    const float m = maximum > 0.0f ? value / maximum : 0.0f;
    const bool up = value > lastValue;
    // Three slots are enough: the full event needs a rise and the empty event a fall, so they
    // never occur together.
    std::array<EffectCall, 3> calls{};
    std::size_t n = 0;
    // On a bar with maximum 100, a move from 75 to 30 sends ET-Decrease and ET-Change with 0.3; a
    // move from 75 to 100 sends ET-Increase, ET-Change and ET-Max with 1.
    calls[n++] = {EffectEventType::GetEventTypeByName(up ? "ET-Increase" : "ET-Decrease"), m, instant};
    calls[n++] = {EffectEventType::GetEventTypeByName("ET-Change"), m, instant};
    if (up && value >= maximum) calls[n++] = {EffectEventType::GetEventTypeByName("ET-Max"), 1.0f, instant};
    if (!up && value <= 0.0f) calls[n++] = {EffectEventType::GetEventTypeByName("ET-Min"), 1.0f, instant};
    // Stored before firing, so an effect that changes the bar in turn is compared with this value
    // and not the old one.
    lastValue = value;
    EffectEventSystem::FireEffects(gameObject(), {}, std::span<const EffectCall>(calls.data(), n));
}

void EffectTriggerProgressBar::Reflect(engine::Reflector& r) {
    r.Field("progressBar", progressBar);
}

}  // namespace WispModules::ObjectEffects
