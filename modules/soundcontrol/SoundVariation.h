#pragma once

#include "engine/reflect/Reflector.h"

namespace WispModules::SoundControl {

/// A random factor on a sound's volume or pitch.
struct SoundVariation {
    bool useVariation = false;
    float minimum = 0.9f;
    float maximum = 1.1f;

    /// A uniform draw in [minimum, maximum] when in use, else 1.
    float value() const;

    void Reflect(engine::Reflector& r) {
        r.Field("useVariation", useVariation);
        r.Field("minimum", minimum);
        r.Field("maximum", maximum);
    }
};

/// Uniform in [0, 1) from the sound module's own generator. Sounds draw from it so that
/// playing one never shifts the game's random sequence (the ride stays the same for a seed).
float SoundRandomValue();

}  // namespace WispModules::SoundControl
