/*
 * Moves an audio source's volume and pitch through two accelerated values. Set-up gives them their
 * start, speed and limits, and a reaction either resets them or gives them new targets. Update
 * advances both, copies them to the source, switches playback while a fade moves and reports the
 * end of the fade.
 */
#include "modules/objecteffects/EffectAudioSource.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectAudioSourceReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("volume", volume);
    r.Field("pitch", pitch);
    r.Field("speedMult", speedMult);
    r.Field("instant", instant);
}

void EffectAudioSourceSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("startVolume", startVolume);
    r.Field("startPitch", startPitch);
    r.Field("volumeSpeed", volumeSpeed);
    r.Field("pitchSpeed", pitchSpeed);
}

void EffectAudioSource::OnSetupSettings() {
    const EffectAudioSourceSettings& s = *typedSettings();
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), audioSource, true, true);
    // Limits are set on the freshly built values here, before a reaction can reach them, since
    // reactions wait for hasSetupSettings.
    volume = DynamicVariables::AcceleratedValue(s.startVolume, s.volumeSpeed);
    volume.SetMinimumLimit(0.0f);
    volume.SetMaximumLimit(1.0f);
    pitch = DynamicVariables::AcceleratedValue(s.startPitch, s.pitchSpeed);
    pitch.SetMinimumLimit(-3.0f);
    pitch.SetMaximumLimit(3.0f);
}

void EffectAudioSource::TriggerReactionEffects(const EffectAudioSourceReaction& reaction, float multiplier,
                                               bool instant) {
    if (!hasSetupSettings) return CompleteEffect();
    // Scales the time step of both values in Update, so 2 advances the fade by two seconds per
    // second.
    speedMult = reaction.speedMult;
    if (instant || reaction.instant) {
        if (reaction.volume.inUse) volume.ResetValue(reaction.volume.value() * multiplier);
        if (reaction.pitch.inUse) pitch.ResetValue(reaction.pitch.value() * multiplier);
        Write();
        SetRunning(false);
        return CompleteEffect();
    }
    // A volume of 0.8 at a multiplier of 0.5 aims for 0.4. A value the reaction does not use keeps
    // its earlier target, and completion still waits for it to arrive.
    if (reaction.volume.inUse) volume.SetTarget(reaction.volume.value() * multiplier);
    if (reaction.pitch.inUse) pitch.SetTarget(reaction.pitch.value() * multiplier);
    SetRunning(!AtTargets());
    // With nothing left to move, completion has to happen here: Update reports only a fade that
    // was moving at the start of its frame.
    if (AtTargets()) CompleteEffect();
}

void EffectAudioSource::Update() {
    if (!hasSetupSettings) return;
    // Taken before the values advance, so the frame of arrival counts as moving and then as
    // arrived, which reports the end once per fade.
    const bool wasMoving = !AtTargets();
    const float dt = deltaTime() * speedMult;
    volume.Update(dt);
    pitch.Update(dt);
    // Runs at rest too, so a volume or pitch set on the source by other code is overwritten on the
    // next update.
    Write();
    // Only a moving fade plays or pauses: a clip that ended by itself is not restarted.
    if (wasMoving) PlayOrPause();
    if (wasMoving && AtTargets()) {
        SetRunning(false);
        CompleteEffect();
    }
}

void EffectAudioSource::Write() {
    if (!audioSource) return;
    audioSource->volume = volume.value;
    audioSource->pitch = pitch.value;
}

// Brings playback in line with the current values and does nothing when it already matches. A
// pitch of −1 is within the limits but pauses the source as well.
void EffectAudioSource::PlayOrPause() {
    if (!audioSource) return;
    const bool shouldPlay = volume.value > 0.0f && pitch.value > 0.0f;
    if (shouldPlay == audioSource->isPlaying()) return;
    if (!shouldPlay) {
        audioSource->Pause();
        // Remembers who paused: only a source paused here is resumed, any other silent one is
        // started with Play.
        pausedHere_ = true;
    } else if (pausedHere_) {
        // Resumes where the fade paused it, rather than starting over.
        audioSource->UnPause();
        pausedHere_ = false;
    } else {
        audioSource->Play();
    }
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectAudioSource, "EffectAudioSource")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectAudioSourceAsset, "EffectAudioSourceAsset")
