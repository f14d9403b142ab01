#pragma once
// A configuration asset loaded once from the packaged resources under "Config/" + its type
// name (assets/resources/Config/SoundConfig.json for SoundConfig). C derives from Config<C>.

#include "engine/assets/Assets.h"
#include "engine/core/RuntimeReset.h"
#include "engine/reflect/DataAsset.h"
#include "modules/utilitycollection/TypeName.h"

#include <memory>

namespace WispModules::Singletons {

template <class C>
class Config : public engine::DataAsset {
public:
    /// The packaged configuration, or a default one made in memory when none is packaged.
    static C* instance() {
        C*& cached = _instance();
        if (cached) return cached;
        // The asset store is emptied when a runtime starts; the cached pointer goes with it.
        static const bool forgets = engine::RuntimeReset::Add("configuration", &ForgetInstance);
        (void)forgets;
        cached = engine::Resources::Load<C>(resourcePath());
        if (!cached) {
            static std::unique_ptr<C> fallback;
            if (!fallback) {
                fallback = std::make_unique<C>();
                fallback->SetName(UtilityCollection::TypeName<C>());
            }
            cached = fallback.get();
        }
        return cached;
    }
    static std::string resourcePath() { return "Config/" + UtilityCollection::TypeName<C>(); }
    /// Forgets the loaded configuration so the next instance() loads again. For tests that
    /// unload the asset store; the game keeps its configurations for the whole run.
    static void ForgetInstance() { _instance() = nullptr; }

private:
    static C*& _instance() {
        static C* instance = nullptr;
        return instance;
    }
};

}  // namespace WispModules::Singletons
