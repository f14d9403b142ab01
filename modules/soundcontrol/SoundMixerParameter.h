#pragma once
// A named parameter of an audio mixer (a group's volume or pitch) driven by the game: it
// moves toward a target, at once or at a speed in real time; other parts of the game may add
// extra targets that combine with the base one; a persisted parameter keeps its target in the
// stored settings under "<prefix>-<parameterName>" (prefix from the sound configuration).
//
// Authored under assets/data/audio: {"type": "SoundMixerParameter", "mixer": "data/audio/Mixer",
// "parameterName": "MusicVolume", "isVolume": true, "persisted": true}.

#include "engine/core/Event.h"
#include "engine/reflect/EnumNames.h"
#include "modules/cacheutility/CacheObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}

namespace WispModules::SoundControl {

/// One extra target requested by a part of the game; it may change `value` at any time.
struct SoundMixerParameterTarget {
    float value = 1.0f;
};

/// The run-time state of a parameter, for the application's run.
struct ParameterCache : CacheUtility::ICache {
    float value = 0.0f;
    float target = 0.0f;
    std::vector<std::shared_ptr<SoundMixerParameterTarget>> targetValues;
};

class SoundMixerParameter final : public CacheUtility::CacheObject<ParameterCache> {
public:
    enum class MultiTargetMode { multiplied, lowest, highest, average };

    /// The applied value after every change.
    engine::Event<float> onValueChanged;

    engine::AudioMixer* mixer = nullptr;
    std::string parameterName;
    /// The value is a linear volume (0..200) written to the mixer in decibels.
    bool isVolume = false;
    bool persisted = false;
    bool instant = true;
    /// Units per second of real time when not instant.
    float speed = 0.0f;
    /// The range of a parameter that is not a volume.
    float minimum = 0.0f;
    float maximum = 0.0f;
    MultiTargetMode multiTargetMode = MultiTargetMode::multiplied;

    /// The applied value.
    float value() { return cache().value; }
    /// SetFloat(v, false).
    void SetValue(float v) { SetFloat(v, false); }
    /// The base target.
    float target() { return cache().target; }
    /// Clamps v to the range and makes it the base target; applied at once when instant (or
    /// asked to be). When persisted the stored settings take it at once and the sound manager
    /// writes the file soon after (SoundManager::RequestSettingsSave).
    void SetFloat(float v, bool isInstant);
    /// A new extra target of value `t`; the caller keeps it and may change it.
    std::shared_ptr<SoundMixerParameterTarget> AddTarget(float t, bool isInstant);
    void RemoveTarget(const std::shared_ptr<SoundMixerParameterTarget>& target, bool isInstant);
    /// The base target combined with the extra ones (the base alone when persisted).
    float DetermineTarget();
    /// Moves the value toward the effective target by speed × real frame time (not instant).
    void UpdateParameter(float realDeltaTime);
    /// The key in the stored settings.
    std::string settingsKey() const;

    void Reflect(engine::Reflector& r) override;

protected:
    void CacheSetup() override;

private:
    float Clamp(float v) const;
    void Apply(float v);
    void WriteToMixer(float v);
};

}  // namespace WispModules::SoundControl

MOODSLOPE_ENUM_NAMES(WispModules::SoundControl::SoundMixerParameter::MultiTargetMode, "multiplied", "lowest",
                     "highest", "average");
