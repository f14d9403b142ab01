#pragma once
// Swells and calms a lasting shake: a screen-shake source's frequency and strength multipliers
// and its angle move as accelerated values toward the reaction's values (times the multiplier).
// Completes when all three have arrived.

#include "engine/core/Ref.h"
#include "modules/dynamicvariables/AcceleratedValue.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"
#include "modules/screeneffects/ScreenShakeView.h"

namespace WispModules::ObjectEffects {

class EffectScreenShakeSourceReaction : public EffectReaction {
public:
    DynamicVariables::OptionalFloat frequencyMultiplier, strengthMultiplier, angle;
    float speedMult = 1.0f;
    bool instant = false;
    void Reflect(engine::Reflector& r);
};

class EffectScreenShakeSourceSettings : public EffectSettingsProgress<EffectScreenShakeSourceReaction> {
public:
    float startFrequencyMultiplier = 1.0f;
    float startStrengtMultiplier = 1.0f;
    /// Degrees.
    float startAngle = 0.0f;
    DynamicVariables::AcceleratedSettingsReference frequencyMultiplierSpeed, strengthMultiplierSpeed,
        angleSpeed;
    void Reflect(engine::Reflector& r);
};

class EffectScreenShakeSourceVR
    : public EffectSettingsReference<
          EffectScreenShakeSourceSettings,
          EffectAssetOf<EffectScreenShakeSourceSettings, EffectScreenShakeSourceReaction>> {};

class EffectScreenShakeSource
    : public EffectBehaviour<EffectScreenShakeSourceSettings, EffectScreenShakeSourceReaction,
                             EffectScreenShakeSourceVR> {
public:
    /// Found on the object or below it, added when missing.
    engine::Ref<ScreenEffects::ScreenShakeSource> screenShakeSource;
    float speedMult = 1.0f;
    /// The multipliers never go below 0.
    DynamicVariables::AcceleratedValue frequencyMultiplier, strengthMultiplier, angle;

    void Refresh() override { Write(); }
    void Update() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectScreenShakeSourceReaction& reaction, float multiplier,
                                bool instant) override;

private:
    bool AtTargets() const {
        return frequencyMultiplier.atTarget() && strengthMultiplier.atTarget() && angle.atTarget();
    }
    void Write();
};

class EffectScreenShakeSourceAsset
    : public EffectAssetFor<EffectScreenShakeSource, EffectScreenShakeSourceSettings,
                            EffectScreenShakeSourceReaction, EffectScreenShakeSourceVR> {};

}  // namespace WispModules::ObjectEffects
