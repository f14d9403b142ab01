#pragma once
// Starts a particle system on some events and stops its emission on others (particles already
// out live on); never makes a caller wait.

#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "modules/objecteffects/EffectBehaviourBase.h"

#include <vector>

namespace WispModules::ObjectEffects {

class EffectParticleSystemPlay : public EffectBehaviourBase {
public:
    /// Authored.
    std::vector<EffectEventType*> triggeringEvents;
    std::vector<EffectEventType*> stopEvents;
    /// Also on instant calls (a screen shown already in place).
    bool playIfInstant = false;
    /// On this object, taken at set-up.
    engine::Ref<engine::ParticleSystem> particles;

    int TriggerEffects(EffectEventType* eventType, EffectHit onDone, float multiplier, bool instant) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void OnSetup() override;
};

}  // namespace WispModules::ObjectEffects
