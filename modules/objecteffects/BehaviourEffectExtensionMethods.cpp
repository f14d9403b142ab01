/*
 * Reduces every overload to one EffectEventSystem::FireEffects call: names are looked up as event
 * types, a single effect becomes a span of one, and a missing callback becomes kNoCallback. The
 * lookup happens on each call by name, so callers that fire often can keep the event type and pass
 * that.
 */
#include "modules/objecteffects/BehaviourEffectExtensionMethods.h"

#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectEventType.h"

namespace WispModules::ObjectEffects::BehaviourEffectExtensionMethods {

namespace {
// Shared and empty, so overloads without a callback can pass a reference that does not refer to a
// temporary.
const std::function<void()> kNoCallback;
}

void FireEffect(engine::GameObject& target, std::string_view eventTypeName, float multiplier, bool instant) {
    FireEffect(target, kNoCallback, EffectEventType::GetEventTypeByName(eventTypeName), multiplier, instant);
}

void FireEffect(engine::GameObject& target, EffectEventType* eventType, float multiplier, bool instant) {
    FireEffect(target, kNoCallback, eventType, multiplier, instant);
}

void FireEffect(engine::GameObject& target, const std::function<void()>& onDone,
                std::string_view eventTypeName, float multiplier, bool instant) {
    FireEffect(target, onDone, EffectEventType::GetEventTypeByName(eventTypeName), multiplier, instant);
}

void FireEffect(engine::GameObject& target, const std::function<void()>& onDone, EffectEventType* eventType,
                float multiplier, bool instant) {
    const EffectCall call{eventType, multiplier, instant};
    // The span points at the local call, so it is valid only until FireEffects returns.
    EffectEventSystem::FireEffects(target, onDone, std::span<const EffectCall>(&call, 1));
}

void FireEffects(engine::GameObject& target, std::span<const EffectCall> effects) {
    EffectEventSystem::FireEffects(target, kNoCallback, effects);
}

void FireEffects(engine::GameObject& target, const std::function<void()>& onDone,
                 std::span<const EffectCall> effects) {
    EffectEventSystem::FireEffects(target, onDone, effects);
}

}  // namespace WispModules::ObjectEffects::BehaviourEffectExtensionMethods
