#include "modules/objecteffects/EffectEventType.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::ObjectEffects {

std::unordered_map<std::string, EffectEventType*>& EffectEventType::usedEventTypes() {
    static std::unordered_map<std::string, EffectEventType*> types;
    return types;
}

EffectEventType* EffectEventType::GetEventTypeByName(std::string_view name) {
    auto& used = usedEventTypes();
    const std::string key(name);
    if (auto it = used.find(key); it != used.end()) return it->second;
    EffectEventType* type = engine::Resources::Load<EffectEventType>(key);
    if (!type) type = engine::Resources::Load<EffectEventType>("EffectEventTypes/" + key);
    if (!type) {
        // Said once: the name is cached with its empty type from now on.
        engine::Log::Warning("Effect event type '{}' does not exist; firing it reaches no effect", key);
        type = engine::Assets::Create<EffectEventType>(key);
    }
    used.emplace(key, type);
    return type;
}

void EffectEventType::ClearUsedEventTypes() {
    usedEventTypes().clear();
}

int EffectEventType::OnEffectTrigger(engine::GameObject&, EffectHit, float, bool) {
    return 0;
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectEventType, "EffectEventType")
