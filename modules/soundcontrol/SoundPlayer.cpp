/*
 * Plays one sound or bare clip at a time through an audio source on its own object. Both Play
 * overloads record the clip, mixer group and modifiers, then Begin copies them to the source and
 * starts it. Update polls the source and calls Stop once it is silent; Stop switches the object
 * off, which makes the player available for reuse, and tells the listeners.
 */
#include "modules/soundcontrol/SoundPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/soundcontrol/Sound.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::SoundControl::SoundPlayer, "SoundPlayer")

namespace WispModules::SoundControl {

void SoundPlayer::Play(const Sound& sound, float volumeModifier, float pitchModifier) {
    sound_ = &sound;
    // Clip, volume and pitch are drawn once and kept, so re-applying an edited sound does not
    // reroll them. They share one random sequence, so their order affects what a run repeats.
    clip_ = sound.clip();
    mixerGroup_ = sound.output();
    // A draw of 0.9 with a modifier of 0.5 keeps 0.45; a sound volume of 0.8 then gives 0.36.
    volumeModifier_ = sound.volumeVariation() * volumeModifier;
    pitchModifier_ = sound.pitchVariation() * pitchModifier;
    if (!clip_ || clip_->frameCount() == 0) sound.WarnNoClipOnce();
    Begin();
}

void SoundPlayer::Play(engine::AudioClip* clip, engine::AudioMixerGroup* group, float volumeModifier,
                       float pitchModifier) {
    sound_ = nullptr;
    clip_ = clip;
    mixerGroup_ = group;
    volumeModifier_ = volumeModifier;
    pitchModifier_ = pitchModifier;
    Begin();
}

void SoundPlayer::Begin() {
    if (!source_) {
        source_ = gameObject().AddComponent<engine::AudioSource>();
        source_->playOnAwake = false;
    }
    SetAudioSource();
    // Without a clip nothing starts; Update finds the source stopped and frees the player.
    source_->Play();
}

// Also runs in mid-playback when the sound is edited, and then overwrites what SetVolume,
// SetPitch, SetStereo and SetLoop had set.
void SoundPlayer::SetAudioSource() {
    if (!source_) return;
    engine::AudioSource& s = *source_;
    s.loop = false;
    s.clip = clip_;
    s.outputAudioMixerGroup = mixerGroup_;
    s.playOnAwake = false;
    if (sound_) {
        s.volume = volumeModifier_ * sound_->volume();
        s.pitch = pitchModifier_ * sound_->pitch();
        s.priority = sound_->priority();
        s.panStereo = sound_->stereoPan();
        s.spatialBlend = sound_->spatialBlend();
        s.reverbZoneMix = sound_->reverbZoneMix();
        if (sound_->spatialBlend() > 0.0f) {
            s.dopplerLevel = sound_->dopplerLevel();
            s.minDistance = sound_->minDistance();
            s.maxDistance = sound_->maxDistance();
            s.rolloffMode = sound_->rollOffMode();
            // Copied into the source's own curve: after the first play its keys' room is reused.
            if (s.rolloffMode == engine::AudioRolloffMode::custom)
                s.customRolloffCurve = sound_->volumeRollOff();
            return;
        }
        s.dopplerLevel = 0.0f;
    } else {
        s.volume = volumeModifier_;
        s.pitch = pitchModifier_;
        s.priority = 128;
        s.panStereo = 0.0f;
        s.spatialBlend = 0.0f;
        s.reverbZoneMix = 1.0f;
    }
    // Bare clips and sounds without spatial blend end here. The source is reused, so distances
    // left by an earlier spatial sound have to be replaced.
    s.minDistance = 1.0f;
    s.maxDistance = 500.0f;
    s.rolloffMode = engine::AudioRolloffMode::logarithmic;
}

void SoundPlayer::Stop() {
    // A listener that calls Stop again returns here, so one ending is not reported twice.
    if (stopping_) return;
    stopping_ = true;
    if (source_) source_->Stop();
    // A player being destroyed only says it ended; its object is going anyway.
    if (!destroying_) gameObject().SetActive(false);
    onPlayEnd.Raise(*this);
    // Listeners belong to one playback; the next user of this player must not trigger them.
    onPlayEnd.Clear();
    // Cleared after the event, so listeners can still ask which sound ended.
    sound_ = nullptr;
    stopping_ = false;
}

void SoundPlayer::SetVolume(float volume) {
    if (source_) source_->volume = volumeModifier_ * volume;
}

void SoundPlayer::SetPitch(float pitch) {
    if (source_) source_->pitch = pitchModifier_ * pitch;
}

void SoundPlayer::SetStereo(float stereo) {
    if (source_) source_->panStereo = stereo;
}

void SoundPlayer::SetLoop(bool loop) {
    if (source_) source_->loop = loop;
}

void SoundPlayer::Update() {
    if (!source_ || !source_->isPlaying()) Stop();
}

void SoundPlayer::OnDestroy() {
    destroying_ = true;
    // An inactive player has already reported its end.
    if (gameObject().activeSelf()) Stop();
}

}  // namespace WispModules::SoundControl
