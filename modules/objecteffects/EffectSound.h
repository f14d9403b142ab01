#pragma once
// Plays a sound asset at its object once per reaction; never makes a caller wait. An instant
// call (a screen shown already in place) stays silent unless the reaction says otherwise.

#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"
#include "modules/soundcontrol/Sound.h"

namespace WispModules::ObjectEffects {

class EffectSoundReaction : public EffectReaction {
public:
    SoundControl::Sound* playSound = nullptr;
    float volumeModifier = 1.0f;
    float pitchModifier = 1.0f;
    bool playIfInstant = false;
    void Reflect(engine::Reflector& r);
};

class EffectSoundSettings : public EffectSettingsOf<EffectSoundReaction> {
public:
    /// The fired multiplier scales the volume (pitch).
    bool applyRangeToVolume = false;
    bool applyRangeToPitch = false;
    void Reflect(engine::Reflector& r);
};

class EffectSoundVR
    : public EffectSettingsReference<EffectSoundSettings,
                                     EffectAssetOf<EffectSoundSettings, EffectSoundReaction>> {};

class EffectSound : public EffectBehaviourInstant<EffectSoundSettings, EffectSoundReaction, EffectSoundVR> {
protected:
    void TriggerReactionEffects(const EffectSoundReaction& reaction, float multiplier, bool instant) override;
};

class EffectSoundAsset
    : public EffectAssetFor<EffectSound, EffectSoundSettings, EffectSoundReaction, EffectSoundVR> {};

}  // namespace WispModules::ObjectEffects
