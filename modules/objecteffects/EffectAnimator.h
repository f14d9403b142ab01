#pragma once
// Writes an animator parameter per reaction (a float one between its value and its opposite by
// the multiplier) and waits for the animator's next state to play through once, so callers wait
// for the animation the parameter sets off.

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/AnimatorParameter.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

namespace WispModules::ObjectEffects {

class EffectAnimatorReaction : public EffectReaction {
public:
    DynamicVariables::AnimatorParameter parameter;
    bool instant = false;
    void Reflect(engine::Reflector& r);
};

class EffectAnimatorSettings : public EffectSettingsProgress<EffectAnimatorReaction> {};

class EffectAnimatorVR
    : public EffectSettingsReference<EffectAnimatorSettings,
                                     EffectAssetOf<EffectAnimatorSettings, EffectAnimatorReaction>> {};

class EffectAnimator
    : public EffectBehaviour<EffectAnimatorSettings, EffectAnimatorReaction, EffectAnimatorVR> {
public:
    /// Found on the object or below it, added when missing.
    engine::Ref<engine::Animator> animator;
    /// The state's normalised time when the reaction began; 0 once a new state has started.
    float lastTime = 0.0f;

    void Update() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectAnimatorReaction& reaction, float multiplier,
                                bool instant) override;

private:
    /// A reaction is waiting for its state to play through.
    bool awaiting_ = false;
};

class EffectAnimatorAsset : public EffectAssetFor<EffectAnimator, EffectAnimatorSettings,
                                                  EffectAnimatorReaction, EffectAnimatorVR> {};

}  // namespace WispModules::ObjectEffects
