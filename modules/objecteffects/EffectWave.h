#pragma once
// A sine wave on its object's pose: strength × sin(t), with t advancing at the frequency. A
// reaction kicks the frequency and strength to their hit values at once and lets them ease to
// new idle values; it completes when both have arrived. The position, rotation and scale waves
// differ only in which contribution of the multi-transformer they write.

#include "engine/core/Ref.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/multitransform/MultiTransformer.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

namespace WispModules::ObjectEffects {

class EffectWaveReaction : public EffectReaction {
public:
    /// Set at once when the reaction plays (not when applied instantly).
    DynamicVariables::OptionalRandomFloat hitFrequency, hitStrength;
    /// Eased to after the hit; set at once when applied instantly.
    DynamicVariables::OptionalRandomFloat idleFrequency, idleStrength;
    bool instant = false;
    /// A hit starts the wave again from phase 0 (at rest, sin 0), so a hit on a still object
    /// swells it smoothly instead of jumping to wherever the phase was left.
    bool restartPhase = false;
    bool applyMultiplierToFrequency = false;
    bool applyMultiplierToStrength = false;
    void Reflect(engine::Reflector& r);
};

class EffectWaveSettings : public EffectSettingsProgress<EffectWaveReaction> {
public:
    /// Radians per second.
    DynamicVariables::FloatReference defaultFrequency;
    DynamicVariables::FloatReference defaultStrength;
    DynamicVariables::LerpMoveValue frequencySpeed, strengthSpeed;
    /// The wave's share on each axis.
    engine::Vector3 axisMultiplier{1.0f};
    /// Start at a random phase, so objects sharing the settings do not swing in step.
    bool randomStart = false;
    void Reflect(engine::Reflector& r);
};

class EffectWaveVR : public EffectSettingsReference<EffectWaveSettings,
                                                    EffectAssetOf<EffectWaveSettings, EffectWaveReaction>> {};

class EffectWave : public EffectBehaviour<EffectWaveSettings, EffectWaveReaction, EffectWaveVR> {
public:
    engine::Ref<MultiTransform::MultiTransformer> multiTransform;
    float frequency = 0.0f, strength = 0.0f;
    float targetFrequency = 0.0f, targetStrength = 0.0f;
    /// Phase, radians in [0, 2π].
    float t = 0.0f;

    void Refresh() override;
    void Update() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectWaveReaction& reaction, float multiplier, bool instant) override;
    /// Writes one sample of the wave; the kinds write it into their contribution.
    virtual void ApplyWave(float w) { (void)w; }

private:
    bool AtTargets() const { return frequency == targetFrequency && strength == targetStrength; }
};

/// The asset of wave kind C.
template <class C>
class EffectWaveAsset : public EffectAssetFor<C, EffectWaveSettings, EffectWaveReaction, EffectWaveVR> {};

}  // namespace WispModules::ObjectEffects
