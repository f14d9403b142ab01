#pragma once
// Mixer groups and exposed parameters. Sources route into a group; a group's volume (in
// decibels) and pitch (a factor) multiply down from its parent chain. Exposed parameters
// are named handles on a group's volume or pitch that game code sets at run time.
//
// Authored as documents: a group ("data/audio/Music": {"type": "AudioMixerGroup", "mixer":
// "data/audio/Mixer", "parent": "data/audio/Master", "volume": 0, "pitch": 1}) and the mixer
// ("data/audio/Mixer": {"type": "AudioMixer", "groups": [...], "exposedParameters":
// [{"name": "MusicVolume", "group": "data/audio/Music", "kind": "volume"}]}).

#include "engine/reflect/DataAsset.h"
#include "engine/reflect/EnumNames.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup : public DataAsset {
public:
    AudioMixer* audioMixer = nullptr;
    AudioMixerGroup* parent = nullptr;
    /// Decibels: 0 is unchanged, -6.02 half, -80 and below silent.
    float volume = 0.0f;
    /// A factor on the pitch of everything routed here.
    float pitch = 1.0f;

    /// Linear gain of this group times its parents'.
    float effectiveGain() const;
    float effectivePitch() const;

    void Reflect(Reflector& r) override;
};

enum class MixerParameterKind { volume, pitch };

struct ExposedMixerParameter {
    std::string name;
    AudioMixerGroup* group = nullptr;
    MixerParameterKind kind = MixerParameterKind::volume;
    void Reflect(Reflector& r);
};

class AudioMixer : public DataAsset {
public:
    std::vector<AudioMixerGroup*> groups;
    std::vector<ExposedMixerParameter> exposedParameters;

    /// Sets an exposed parameter (decibels for volumes, a factor for pitch). False when the
    /// mixer exposes no parameter of that name.
    bool SetFloat(std::string_view name, float value);
    /// False (and `value` untouched) when there is no such parameter.
    bool GetFloat(std::string_view name, float& value) const;
    /// Groups whose name contains `subPath` (an empty one matches all).
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;

    void Reflect(Reflector& r) override;
    void OnLoaded() override;

    /// Decibels to a linear gain; -80 dB and below are silence.
    static float DecibelsToGain(float decibels);
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::MixerParameterKind, "volume", "pitch");
