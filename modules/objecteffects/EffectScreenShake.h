#pragma once
// Plays a screen shake from its object once per reaction; never makes a caller wait. Only
// shakes that end are played: a lasting shake belongs to a screen-shake source.

#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"
#include "modules/screeneffects/ScreenShake.h"

namespace WispModules::ObjectEffects {

class EffectScreenShakeReaction : public EffectReaction {
public:
    ScreenEffects::ScreenShake* shake = nullptr;
    float frequencyModifier = 1.0f;
    float strengthModifier = 1.0f;
    bool playIfInstant = false;
    void Reflect(engine::Reflector& r);
};

class EffectScreenShakeSettings : public EffectSettingsOf<EffectScreenShakeReaction> {
public:
    /// The fired multiplier scales the frequency (strength).
    bool applyRangeToFrequency = false;
    bool applyRangeToStrength = false;
    /// Shake along the object's own z turn.
    bool useBehaviourDirection = false;
    void Reflect(engine::Reflector& r);
};

class EffectScreenShakeVR
    : public EffectSettingsReference<EffectScreenShakeSettings,
                                     EffectAssetOf<EffectScreenShakeSettings, EffectScreenShakeReaction>> {};

class EffectScreenShake : public EffectBehaviourInstant<EffectScreenShakeSettings, EffectScreenShakeReaction,
                                                        EffectScreenShakeVR> {
public:
    /// Authored: shake the other way round.
    bool invertDirection = false;
    void Reflect(engine::Reflector& r) override;

protected:
    void TriggerReactionEffects(const EffectScreenShakeReaction& reaction, float multiplier,
                                bool instant) override;
};

class EffectScreenShakeAsset : public EffectAssetFor<EffectScreenShake, EffectScreenShakeSettings,
                                                     EffectScreenShakeReaction, EffectScreenShakeVR> {};

}  // namespace WispModules::ObjectEffects
