#pragma once
// One reusable player of the sound pool: an object with an audio source that plays one sound
// at a time and switches itself inactive (idle, ready for reuse) when the sound has ended.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace WispModules::SoundControl {

class Sound;

class SoundPlayer final : public engine::Component {
public:
    /// The current playback ended (or was stopped). Cleared after it is raised, so a reused
    /// player starts with no subscribers.
    engine::Event<SoundPlayer&> onPlayEnd;

    /// Added on the first play.
    engine::AudioSource* source() const { return source_; }
    /// The asset being played, or none (idle, or a bare clip).
    const Sound* sound() const { return sound_; }
    engine::AudioClip* clip() const { return clip_; }
    engine::AudioMixerGroup* mixerGroup() const { return mixerGroup_; }
    float volumeModifier() const { return volumeModifier_; }
    float pitchModifier() const { return pitchModifier_; }

    /// Plays the asset with a fresh draw of its clip and variations, times the factors.
    void Play(const Sound& sound, float volumeModifier, float pitchModifier);
    /// Plays a bare clip into `group` (none: straight to the output).
    void Play(engine::AudioClip* clip, engine::AudioMixerGroup* group, float volumeModifier,
              float pitchModifier);
    /// Ends the playback: the source stops, the object goes idle, onPlayEnd is raised once.
    void Stop();
    /// Re-applies the current sound's fields to the source (after an edit of the asset).
    void SetAudioSource();
    void SetVolume(float volume);
    void SetPitch(float pitch);
    void SetStereo(float stereo);
    void SetLoop(bool loop);

    /// Frees the player once its source has stopped.
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();

    engine::AudioSource* source_ = nullptr;
    const Sound* sound_ = nullptr;
    engine::AudioClip* clip_ = nullptr;
    engine::AudioMixerGroup* mixerGroup_ = nullptr;
    float volumeModifier_ = 1.0f;
    float pitchModifier_ = 1.0f;
    bool stopping_ = false;
    bool destroying_ = false;
};

}  // namespace WispModules::SoundControl
