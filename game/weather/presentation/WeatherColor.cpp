#include "game/weather/presentation/WeatherColor.h"

#include "engine/core/RuntimeReset.h"
#include "engine/reflect/MathReflect.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/Region.h"
#include "game/biomes/RuntimeBiome.h"
#include "game/weather/WeatherController.h"

#include <algorithm>

MOODSLOPE_ASSET(WeatherColor)

namespace {
// Counts the runtimes started in this process. The frame count starts again with each one, so a
// colour kept from an earlier runtime must not pass for this one's at the same frame number.
std::uint64_t& RuntimesStarted() {
    static std::uint64_t started = 0;
    return started;
}
}  // namespace

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("weather colour frames", [] { ++RuntimesStarted(); })

void WeatherColor::Reflect(engine::Reflector& r) {
    r.Field("weatherColor", weatherColor);
    r.Field("biomeOpacity", biomeOpacity);
    r.Field("biomeColors", biomeColors);
}

engine::Color WeatherColor::GetBiomeColor(const Biome* biome) const {
    for (const auto& entry : biomeColors) {
        if (!entry.key) continue;
        const auto& listed = entry.key->biomes;
        if (std::find(listed.begin(), listed.end(), biome) != listed.end()) return entry.value;
    }
    return engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

engine::Color WeatherColor::GetRuntimeBiomeColor(const RuntimeBiome& biome) const {
    if (biome.region)
        for (const auto& entry : biomeColors)
            if (entry.key == biome.region) return entry.value;
    return GetBiomeColor(biome.biome);
}

engine::Color WeatherColor::Mix(const engine::Color& biomeSum, float intensity) const {
    const float e = biomeOpacity.Evaluate(intensity);
    const engine::Color w = weatherColor.Evaluate(intensity);
    return biomeSum * e + w * (1.0f - e);
}

engine::Color WeatherColor::GetColor(const std::vector<const RuntimeBiome*>& biomes, float intensity) const {
    engine::Color sum(0.0f, 0.0f, 0.0f, 0.0f);
    for (const RuntimeBiome* biome : biomes)
        if (biome) sum += GetRuntimeBiomeColor(*biome) * biome->atmosphereBlend;
    return Mix(sum, intensity);
}

engine::Color WeatherColor::GetColor() const {
    // The first sprite to ask in a frame fixes the colour for all of them: they always agree,
    // at most a frame behind the biomes' weights, which move late in the frame too.
    const std::int64_t frame = engine::Time::frameCount();
    if (frame == cachedFrame_ && cachedRuntime_ == RuntimesStarted() && engine::Runtime::Exists())
        return cached_;
    // Walks the biomes in place, without a list.
    engine::Color sum(0.0f, 0.0f, 0.0f, 0.0f);
    if (engine::Runtime::Exists() && BiomeController::exists())
        for (const auto& biome : BiomeController::instance()->activeBiomes)
            sum += GetRuntimeBiomeColor(*biome) * biome->atmosphereBlend;
    cached_ = Mix(sum, WeatherController::CurrentIntensity());
    cachedFrame_ = frame;
    cachedRuntime_ = RuntimesStarted();
    return cached_;
}
