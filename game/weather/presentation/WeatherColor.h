#pragma once
// The colour of the air: the weather's own colour at the current intensity, mixed with the
// colours of the regions whose biomes surround the rider. Authored as a document under
// assets/data/weather; several sprites (clouds, far hills, haze) each take their own.
//     {"type": "WeatherColor", "weatherColor": {gradient}, "biomeOpacity": {curve},
//      "biomeColors": [{"key": "data/regions/greenvalley", "value": [r, g, b, a]}, ...]}

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Types.h"
#include "engine/reflect/DataAsset.h"
#include "modules/utilitycollection/KeyValue.h"

#include <cstdint>
#include <vector>

class Biome;
class Region;
class RuntimeBiome;

class WeatherColor final : public engine::DataAsset {
public:
    /// The weather's colour at each intensity 0..1.
    engine::Gradient weatherColor;
    /// How much of the biome colour shows at each intensity (0: only the weather's, 1: only
    /// the biomes').
    engine::AnimationCurve biomeOpacity;
    /// A colour for each region; a biome takes the colour of the first region listing it.
    std::vector<WispModules::UtilityCollection::KeyValue<Region*, engine::Color>> biomeColors;

    /// The atmosphere colour now, from the active scene's weather and biomes (RGBA). Worked
    /// out once a frame, however many sprites ask (the clouds share one asset).
    engine::Color GetColor() const;
    /// The same from explicit inputs: `biomes` with their weight at the rider, `intensity`.
    engine::Color GetColor(const std::vector<const RuntimeBiome*>& biomes, float intensity) const;
    /// The colour of the first listed region whose biomes contain `biome`; opaque black if none.
    engine::Color GetBiomeColor(const Biome* biome) const;
    /// The colour of one laid-out biome: its own region's when that region is listed (a biome
    /// shared by two regions looks like the region it was laid out in), else GetBiomeColor.
    engine::Color GetRuntimeBiomeColor(const RuntimeBiome& biome) const;

    void Reflect(engine::Reflector& r) override;

private:
    engine::Color Mix(const engine::Color& biomeSum, float intensity) const;

    // The frame (and the runtime, counted from the process's start) the cached colour is of.
    mutable std::int64_t cachedFrame_ = -1;
    mutable std::uint64_t cachedRuntime_ = 0;
    mutable engine::Color cached_{0.0f};
};
