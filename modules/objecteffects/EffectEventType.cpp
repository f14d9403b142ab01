/*
 * Turns event names into event type assets. Since a type's identity is the asset itself, the cache
 * matters for more than speed: a missing name gets a newly created type, and caching it gives
 * later firings in the run that same one.
 */
#include "modules/objecteffects/EffectEventType.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectEventSystem.h"

namespace WispModules::ObjectEffects {

EffectEventType* EffectEventType::GetEventTypeByName(std::string_view name) {
    // Without a runtime there is no cache, so each call loads again.
    if (!engine::Runtime::Exists()) return LoadEventType(std::string(name));
    auto& used = EffectEventSystem::instance().usedEventTypes;
    if (auto it = used.find(name); it != used.end()) return it->second;
    std::string key(name);
    EffectEventType* type = LoadEventType(key);
    // The key is moved only after the load has used it.
    used.emplace(std::move(key), type);
    return type;
}

EffectEventType* EffectEventType::LoadEventType(const std::string& name) {
    // The bare name wins over one in the folder.
    if (auto* type = engine::Resources::Load<EffectEventType>(name)) return type;
    if (auto* type = engine::Resources::Load<EffectEventType>("EffectEventTypes/" + name)) return type;
    // Said once per run: the name is cached with its empty type from now on.
    engine::Log::Warning("Effect event type '{}' does not exist; firing it reaches no effect", name);
    return engine::Assets::Create<EffectEventType>(name);
}

int EffectEventType::OnEffectTrigger(engine::GameObject&, EffectHit, float, bool) {
    return 0;
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectEventType, "EffectEventType")
