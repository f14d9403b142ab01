/*
 * Loads a biome's authored values, repairs those that would upset later draws, and answers lookups
 * on them. A bad chance or blend length is overwritten at load, while a bad length is only
 * reported there and raised on each draw.
 */
#include "game/biomes/Biome.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/decoration/GroundDecoLayer.h"

#include <cmath>

MOODSLOPE_ASSET(Biome)

namespace {
constexpr float kShortestLength = 1.0f;
}

void BiomeGroundLayer::Reflect(engine::Reflector& r) {
    r.Field("groundLayer", groundLayer);
    r.Field("groundSettings", groundSettings);
    r.Field("decoLayers", decoLayers);
}

void Biome::Reflect(engine::Reflector& r) {
    r.Field("chance", chance);
    r.Field("sameBiomeChance", sameBiomeChance);
    r.Field("length", length);
    r.Field("blendLength", blendLength);
    r.Field("groundLayers", groundLayers);
    r.Field("groundOverlayMaterials", groundOverlayMaterials);
    r.Field("ambience", ambience);
    r.Field("ambienceVolume", ambienceVolume);
}

void Biome::OnLoaded() {
    // Checked once here so a bad file is named a single time, not on every draw.
    const float shortest = length.useConstant ? length.constant.value()
                                              : std::min(length.minimum.value(), length.maximum.value());
    // Written as a negated comparison so that NaN, which fails every comparison, is caught as
    // well; the two checks below do the same and add infinity.
    if (!(shortest > 0.0f))
        engine::Log::Warning("Biome '{}': length must be above 0 (got {}); it lasts {} instead", path(),
                             shortest, kShortestLength);
    if (!(blendLength >= 0.0f) || !std::isfinite(blendLength)) {
        engine::Log::Warning("Biome '{}': blendLength must be 0 or more (got {}); 0 is used", path(),
                             blendLength);
        blendLength = 0.0f;
    }
    if (!(chance >= 0.0f) || !std::isfinite(chance)) {
        engine::Log::Warning("Biome '{}': chance must be 0 or more (got {}); 0 is used", path(), chance);
        chance = 0.0f;
    }
}

// The entry points into groundLayers, so it is valid only while that list is unchanged. Layer
// numbers need not be contiguous, and of duplicates the first wins.
const BiomeGroundLayer* Biome::GetGroundLayer(int layer) const {
    for (const auto& entry : groundLayers)
        if (entry.groundLayer.value() == layer) return &entry;
    return nullptr;
}

// A draw of 0.3, NaN or infinity gives 1, and a draw of 12.5 stays 12.5.
float Biome::DrawLength() const {
    const float drawn = length.value();
    return std::isfinite(drawn) && drawn >= kShortestLength ? drawn : kShortestLength;
}
