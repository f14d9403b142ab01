#pragma once
// Adds an effect component to its object for every listed effect asset (styles recurse), one
// per settings object, and removes the components it made for assets no longer listed.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviourSettings.h"

#include <unordered_map>
#include <vector>

namespace WispModules::ObjectEffects {

class EffectController : public engine::Component {
public:
    /// Authored: the assets whose effects this object plays.
    std::vector<EffectAsset*> effects;

    void RegisterBehaviour(EffectBehaviourSettings& effectBehaviour);
    void UnregisterBehaviour(EffectBehaviourSettings& effectBehaviour);
    /// Brings the object's asset-made components in line with `effects`.
    void VerifyEffects();
    /// The component of kind C for `effectAsset`, added (and set up) when the object has none.
    template <class C, class A>
    void VerifyEffectAsset(A& effectAsset) {
        auto it = behaviourSettingsCache_.find(&effectAsset.settings);
        if (it != behaviourSettingsCache_.end()) {
            // Listed still: it stays.
            if (EffectBehaviourSettings* existing = it->second.Get()) existing->isVerified = true;
            return;
        }
        C* component = gameObject().AddComponent<C>();
        component->isAssetCreated = true;
        component->isVerified = true;
        component->settings.SetVariable(&effectAsset);
        component->effectController = this;
        component->SetupSettings();
    }
    /// The component that plays `settings`, or nullptr.
    EffectBehaviourSettings* BehaviourFor(const EffectSettings* settings) const;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;

private:
    std::unordered_map<const EffectSettings*, engine::Ref<EffectBehaviourSettings>> behaviourSettingsCache_;
};

template <class C, class S, class R, class VR>
void EffectAssetFor<C, S, R, VR>::VerifyEffectController(EffectController& effectController) {
    effectController.VerifyEffectAsset<C>(*this);
}

}  // namespace WispModules::ObjectEffects
