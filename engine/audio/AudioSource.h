#pragma once
// Plays clips: one main clip (Play, Stop, Pause, loop) and any number of one-shots over it.
// Volume and pitch are multiplied by the output group's chain. Flat (spatialBlend 0) sources
// ignore where they are; positional ones are heard from the listener's position.
//
// Playback time is kept by the game itself from the real frame time, so a sound ends on the
// same frame with a sound card, without one, and in tests.

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

enum class AudioRolloffMode { logarithmic, linear, custom };

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    /// 0 flat, 1 fully positional.
    float spatialBlend = 0.0f;
    /// -1 left .. 1 right (flat sources).
    float panStereo = 0.0f;
    int priority = 128;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::logarithmic;
    /// With the custom roll-off: the volume factor by distance to the listener in world units
    /// (distances past maxDistance read the curve at maxDistance). Negative values are silence.
    AnimationCurve customRolloffCurve;
    float dopplerLevel = 1.0f;
    float reverbZoneMix = 1.0f;

    /// Starts the clip from the beginning (or restarts it).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever plays, at `volumeScale` of the volume; Stop ends it too.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);

    /// The main clip is playing (not paused, not ended).
    bool isPlaying() const;
    /// Seconds into the main clip.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;
};

/// Where the game hears from (the first enabled one).
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    /// The enabled listener, or nullptr.
    static AudioListener* current();
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::AudioRolloffMode, "logarithmic", "linear", "custom");
