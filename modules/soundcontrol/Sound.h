#pragma once
// An authored one-shot sound: which clip (or a random one of several), where it is routed,
// its volume and pitch with random variation and how it is heard in space.
//
// Authored as a document under assets/data/sounds: {"type": "Sound", "clip": "sounds/impact",
// "output": "data/audio/Effects", "volume": 0.8, "pitchVariation": {"useVariation": true}}.

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"
#include "engine/reflect/DataAsset.h"
#include "modules/soundcontrol/SoundVariation.h"

#include <vector>

namespace engine {
class AudioClip;
class AudioMixerGroup;
}  // namespace engine

namespace WispModules::SoundControl {

class SoundManager;
class SoundPlayer;

class Sound final : public engine::DataAsset {
public:
    /// Raised by NotifyChanged (an edit at run time); players of this sound re-apply it.
    engine::Event<> onSoundChange;

    engine::AudioMixerGroup* _output = nullptr;
    bool _randomAudioClip = false;
    engine::AudioClip* _clip = nullptr;
    std::vector<engine::AudioClip*> _clips;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    int _priority = 128;
    float _stereoPan = 0.0f;
    float _spatialBlend = 0.0f;
    float _reverbZoneMix = 1.0f;
    float _dopplerLevel = 1.0f;
    engine::AudioRolloffMode _rollOffMode = engine::AudioRolloffMode::logarithmic;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    engine::AnimationCurve _volumeRollOff;
    SoundVariation _volumeVariation;
    SoundVariation _pitchVariation;

    engine::AudioMixerGroup* output() const { return _output; }
    /// A fresh random pick of `_clips` when random (may be none), else `_clip`.
    engine::AudioClip* clip() const;
    bool hasClip() const;
    float volume() const { return _volume; }
    float pitch() const { return _pitch; }
    int priority() const { return _priority; }
    float stereoPan() const { return _stereoPan; }
    float spatialBlend() const { return _spatialBlend; }
    float reverbZoneMix() const { return _reverbZoneMix; }
    float dopplerLevel() const { return _dopplerLevel; }
    engine::AudioRolloffMode rollOffMode() const { return _rollOffMode; }
    float minDistance() const { return _minDistance; }
    float maxDistance() const { return _maxDistance; }
    const engine::AnimationCurve& volumeRollOff() const { return _volumeRollOff; }
    /// A draw of the variation (1 when not in use).
    float volumeVariation() const { return _volumeVariation.value(); }
    float pitchVariation() const { return _pitchVariation.value(); }

    /// Plays through the sound manager's pool; the player is valid until its playback ends
    /// (see SoundPlayer::onPlayEnd). Never none while a runtime exists.
    SoundPlayer* Play() const;
    SoundPlayer* Play(const engine::Vector3& position) const;
    SoundPlayer* Play(float volumeModifier, float pitchModifier) const;
    SoundPlayer* Play(const engine::Vector3& position, float volumeModifier, float pitchModifier) const;

    /// Tells the players of this sound that its fields were changed.
    void NotifyChanged() { onSoundChange.Raise(); }

    /// Logs the missing clip the first time it is found, and says whether it was the first.
    bool WarnNoClipOnce() const;

    void Reflect(engine::Reflector& r) override;
    void OnLoaded() override;

private:
    friend class SoundManager;
    mutable bool warnedNoClip_ = false;
    engine::Ref<SoundManager> watcher_;
};

}  // namespace WispModules::SoundControl
