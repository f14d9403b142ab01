#pragma once
// Firing effect events at an object (or a component's object). Causes call these; what
// answers is up to the effects on the target. `onDone` runs exactly once, when every effect
// that takes part in waiting has finished (at once when none does).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "modules/objecteffects/EffectHit.h"

#include <functional>
#include <span>
#include <string_view>

namespace WispModules::ObjectEffects::BehaviourEffectExtensionMethods {

void FireEffect(engine::GameObject& target, std::string_view eventTypeName, float multiplier = 1.0f,
                bool instant = false);
void FireEffect(engine::GameObject& target, EffectEventType* eventType, float multiplier = 1.0f,
                bool instant = false);
void FireEffect(engine::GameObject& target, const std::function<void()>& onDone,
                std::string_view eventTypeName, float multiplier = 1.0f, bool instant = false);
void FireEffect(engine::GameObject& target, const std::function<void()>& onDone, EffectEventType* eventType,
                float multiplier = 1.0f, bool instant = false);
void FireEffects(engine::GameObject& target, std::span<const EffectCall> effects);
void FireEffects(engine::GameObject& target, const std::function<void()>& onDone,
                 std::span<const EffectCall> effects);

// The same, at a component's object.
template <class... Args>
void FireEffect(engine::Component& target, Args&&... args) {
    FireEffect(target.gameObject(), std::forward<Args>(args)...);
}
template <class... Args>
void FireEffects(engine::Component& target, Args&&... args) {
    FireEffects(target.gameObject(), std::forward<Args>(args)...);
}

}  // namespace WispModules::ObjectEffects::BehaviourEffectExtensionMethods
