/*
 * Works out what a mixer group does to a sound and lets game code change groups by parameter name.
 * Gain and pitch are computed afresh on each call by walking from the group up through its
 * parents, so a value written by SetFloat counts from the next call on, for the group and those
 * below it.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <cmath>

MOODSLOPE_ASSET_NAMED(engine::AudioMixer, "AudioMixer")
MOODSLOPE_ASSET_NAMED(engine::AudioMixerGroup, "AudioMixerGroup")

namespace engine {

// 0 dB gives 1, 20 dB gives 10 and -6.02 dB about 0.5. At -80 the formula would still give 0.0001,
// so the cut-off returns a true 0.
float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= -80.0f) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::effectiveGain() const {
    float gain = 1.0f;
    // Bounded walk: an authored loop of parents must not hang the mixer.
    int depth = 0;
    // Multiplying gains is the same as adding decibels: -6.02 under a parent at -6.02 gives about
    // 0.25.
    for (const AudioMixerGroup* g = this; g && depth < 32; g = g->parent, ++depth)
        gain *= AudioMixer::DecibelsToGain(g->volume);
    return gain;
}

float AudioMixerGroup::effectivePitch() const {
    float pitch = 1.0f;
    int depth = 0;
    // A factor of 2 under a parent of 0.5 comes out as 1. The depth limit ends a loop of parents
    // here too.
    for (const AudioMixerGroup* g = this; g && depth < 32; g = g->parent, ++depth) pitch *= g->pitch;
    return pitch;
}

void AudioMixerGroup::Reflect(Reflector& r) {
    r.Field("mixer", audioMixer);
    r.Field("parent", parent);
    r.Field("volume", volume);
    r.Field("pitch", pitch);
}

void ExposedMixerParameter::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("group", group);
    r.Field("kind", kind);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    for (auto& parameter : exposedParameters) {
        if (parameter.name != name) continue;
        if (!parameter.group) return false;
        if (parameter.kind == MixerParameterKind::volume)
            parameter.group->volume = value;
        else
            parameter.group->pitch = value;
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    for (auto& parameter : exposedParameters) {
        // Entries without a group are passed over, and `value` is written only when true is
        // returned.
        if (parameter.name != name || !parameter.group) continue;
        value =
            parameter.kind == MixerParameterKind::volume ? parameter.group->volume : parameter.group->pitch;
        return true;
    }
    return false;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (AudioMixerGroup* group : groups)
        if (group && group->name().find(subPath) != std::string::npos) found.push_back(group);
    return found;
}

void AudioMixer::Reflect(Reflector& r) {
    r.Field("groups", groups);
    r.Field("exposedParameters", exposedParameters);
}

void AudioMixer::OnLoaded() {
    // Fills in only what is unset, so a group that names another mixer keeps it. Null entries in
    // the list are skipped.
    for (AudioMixerGroup* group : groups)
        if (group && !group->audioMixer) group->audioMixer = this;
    for (auto& parameter : exposedParameters)
        if (!parameter.group) Log::Error("mixer '{}': parameter '{}' names no group", path(), parameter.name);
}

}  // namespace engine
