/*
 * Keeps an object's effect components in step with its list of effect assets. A cache maps a
 * settings object to the component that plays it, and Awake fills it from the components already
 * present before the first verification. Verification works by mark and sweep: listed assets mark
 * or add their component, and asset-made ones left unmarked are destroyed.
 */
#include "modules/objecteffects/EffectController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::ObjectEffects {

void EffectController::Reflect(engine::Reflector& r) {
    r.Field("effects", effects);
}

void EffectController::Awake() {
    behaviourSettingsCache_.clear();
    std::vector<EffectBehaviourSettings*> components;
    gameObject().GetComponents<EffectBehaviourSettings>(components);
    // The first component found for a settings object keeps the entry; later ones with the same
    // settings stay on the object but are not cached.
    for (EffectBehaviourSettings* component : components)
        if (const EffectSettings* s = component->settingsValue())
            behaviourSettingsCache_.try_emplace(s, component);
    VerifyEffects();
}

void EffectController::RegisterBehaviour(EffectBehaviourSettings& effectBehaviour) {
    if (const EffectSettings* s = effectBehaviour.settingsValue())
        behaviourSettingsCache_.try_emplace(s, &effectBehaviour);
}

void EffectController::UnregisterBehaviour(EffectBehaviourSettings& effectBehaviour) {
    const EffectSettings* s = effectBehaviour.settingsValue();
    auto it = behaviourSettingsCache_.find(s);
    // A second component with the same settings must not remove the entry that belongs to the
    // first.
    if (it != behaviourSettingsCache_.end() && it->second.Get() == &effectBehaviour)
        behaviourSettingsCache_.erase(it);
}

EffectBehaviourSettings* EffectController::BehaviourFor(const EffectSettings* settings) const {
    auto it = behaviourSettingsCache_.find(settings);
    return it == behaviourSettingsCache_.end() ? nullptr : it->second.Get();
}

void EffectController::VerifyEffects() {
    // If the list shrinks from A and B to A alone, both marks drop here, A's is set again below
    // and B's component is destroyed. Components not made from an asset are neither unmarked nor
    // removed.
    for (auto& [settings, component] : behaviourSettingsCache_)
        if (EffectBehaviourSettings* c = component.Get(); c && c->isAssetCreated) c->isVerified = false;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (!effects[i]) {
            engine::Log::Warning("EffectController on {}: effects[{}] names no effect asset; it is skipped",
                                 gameObject().name(), i);
            continue;
        }
        effects[i]->VerifyEffectController(*this);
    }
    // Collected first, because UnregisterBehaviour erases from this map and destroying inside the
    // loop could invalidate the iteration.
    std::vector<EffectBehaviourSettings*> stale;
    for (auto& [settings, component] : behaviourSettingsCache_)
        if (EffectBehaviourSettings* c = component.Get(); c && c->isAssetCreated && !c->isVerified)
            stale.push_back(c);
    for (EffectBehaviourSettings* c : stale) engine::Destroy(c);
}

void EffectStyle::VerifyEffectController(EffectController& effectController) {
    // Styles may list styles; a loop among them is authored by mistake and walked only so deep.
    static int depth = 0;
    constexpr int kMaxDepth = 16;
    // A style that lists only itself is walked 16 times, and the 17th call stops here. Returning
    // before the increment keeps the count balanced.
    if (depth >= kMaxDepth) {
        engine::Log::Warning("Effect style {} lists itself through other styles; the loop is cut", name());
        return;
    }
    ++depth;
    for (EffectAsset* effect : effects)
        if (effect) effect->VerifyEffectController(effectController);
    // The counter is shared by all styles, so each level must give back its step or later walks
    // would be cut too early.
    --depth;
}

void EffectStyle::OnLoaded() {
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (!effects[i])
            engine::Log::Warning("Effect style {}: effects[{}] names no effect asset; it is skipped", name(),
                                 i);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectController, "EffectController")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectStyle, "EffectStyle")
