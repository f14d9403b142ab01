#pragma once
// Fades and bends an audio source: its volume and pitch move as accelerated values toward the
// reaction's values (times the multiplier), and the source pauses while either is at or below 0
// and resumes when both rise again. Completes when both have arrived.

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/AcceleratedValue.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

namespace WispModules::ObjectEffects {

class EffectAudioSourceReaction : public EffectReaction {
public:
    DynamicVariables::OptionalFloat volume, pitch;
    float speedMult = 1.0f;
    bool instant = false;
    void Reflect(engine::Reflector& r);
};

class EffectAudioSourceSettings : public EffectSettingsProgress<EffectAudioSourceReaction> {
public:
    float startVolume = 1.0f;
    float startPitch = 1.0f;
    DynamicVariables::AcceleratedSettingsReference volumeSpeed, pitchSpeed;
    void Reflect(engine::Reflector& r);
};

class EffectAudioSourceVR
    : public EffectSettingsReference<EffectAudioSourceSettings,
                                     EffectAssetOf<EffectAudioSourceSettings, EffectAudioSourceReaction>> {};

class EffectAudioSource
    : public EffectBehaviour<EffectAudioSourceSettings, EffectAudioSourceReaction, EffectAudioSourceVR> {
public:
    /// Found on the object or below it, added when missing.
    engine::Ref<engine::AudioSource> audioSource;
    float speedMult = 1.0f;
    /// Volume in [0, 1], pitch in [−3, 3].
    DynamicVariables::AcceleratedValue volume, pitch;

    void Refresh() override { Write(); }
    void Update() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectAudioSourceReaction& reaction, float multiplier,
                                bool instant) override;

private:
    bool AtTargets() const { return volume.atTarget() && pitch.atTarget(); }
    void Write();
    void PlayOrPause();
    bool pausedHere_ = false;
};

class EffectAudioSourceAsset : public EffectAssetFor<EffectAudioSource, EffectAudioSourceSettings,
                                                     EffectAudioSourceReaction, EffectAudioSourceVR> {};

}  // namespace WispModules::ObjectEffects
