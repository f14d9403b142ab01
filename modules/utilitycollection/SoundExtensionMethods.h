#pragma once

#include <cmath>
#include <string_view>

namespace WispModules::UtilityCollection::SoundExtensionMethods {

/// A linear volume as mixer decibels: 20 × log10(volume), or -200 (silence) for 0 and below.
inline float VolumeToDecibels(float volume) {
    return volume > 0.0f ? 20.0f * std::log10(volume) : -200.0f;
}

/// Sets a mixer's decibel parameter from a linear volume. Any mixer with SetFloat(name, value).
template <class Mixer>
void SetVolumeParameter(Mixer& mixer, std::string_view parameter, float volume) {
    mixer.SetFloat(parameter, VolumeToDecibels(volume));
}

}  // namespace WispModules::UtilityCollection::SoundExtensionMethods
