// The shipped game scene under a calm and under full weather: what the player sees (light,
// snow, glow, snow cover, the colour of the air) and hears (ambience by weather and biome),
// and the blur behind the pause screen.

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/RunStats.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SpriteRenderer.h"
#include "game/biomes/Biome.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/RuntimeBiome.h"
#include "game/flow/GameController.h"
#include "game/weather/WeatherController.h"
#include "game/weather/presentation/WeatherSpriteController.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using moodslope::scenarios::HeadlessRide;

namespace {

struct Shown {
    float light = 0.0f, overlayAlpha = 0.0f, emission = 0.0f, snow = 0.0f, cloudBrightness = 0.0f;
    /// What the haze adds to the sky and to the far backdrop's sprites.
    engine::Vector4 skyHaze{0.0f}, backdropHaze{0.0f};
    nlohmann::ordered_json ambience;
};

Shown RideUnder(float weather) {
    WeatherController::Hold(std::nullopt);
    HeadlessRide ride(4);
    WeatherController::Hold(weather);
    ride.Ride(12.0);
    Shown shown;
    const nlohmann::ordered_json stats = engine::RunStats::Collect();
    shown.light = stats["weather"]["presented"]["lightIntensity"].get<float>();
    shown.overlayAlpha = stats["weather"]["presented"]["overlayAlpha"].get<float>();
    shown.ambience = stats["ambience"];
    shown.emission = engine::Assets::Load<engine::Material>("data/materials/ground")->GetFloat("_emission");
    shown.snow = engine::Assets::Load<engine::Material>("data/materials/edge_grass")->GetFloat("_Fill");
    shown.skyHaze = engine::Assets::Load<engine::Material>("data/materials/sky")->GetVector("_Haze");
    shown.backdropHaze =
        engine::Assets::Load<engine::Material>("data/materials/backdrop")->GetVector("_Haze");
    int clouds = 0;
    std::vector<WeatherSpriteController*> allTinted;
    engine::FindObjectsOfType(allTinted, true);
    for (const WeatherSpriteController* tinted : allTinted) {
        const engine::SpriteRenderer* sprite = tinted->spriteRenderer();
        if (tinted->gameObject().name() != "Cloud") continue;
        shown.cloudBrightness += (sprite->color.r + sprite->color.g + sprite->color.b) / 3.0f;
        ++clouds;
    }
    EXPECT_GT(clouds, 0) << "the clouds take the colour of the air";
    shown.cloudBrightness /= static_cast<float>(std::max(clouds, 1));
    WeatherController::Hold(std::nullopt);
    return shown;
}

}  // namespace

TEST(WeatherSceneTest, CalmAndFullWeatherLookAndSoundPlainlyDifferent) {
    const Shown calm = RideUnder(0.0f);
    const Shown storm = RideUnder(1.0f);
    EXPECT_FLOAT_EQ(calm.light, 1.0f);
    EXPECT_LT(storm.light, 0.7f) << "the storm darkens the world";
    EXPECT_EQ(calm.overlayAlpha, 0.0f) << "no snow falls in a calm";
    EXPECT_GT(storm.overlayAlpha, 0.9f);
    EXPECT_EQ(calm.emission, 0.0f);
    EXPECT_GT(storm.emission, 0.15f) << "the ground glows";
    EXPECT_EQ(calm.snow, 0.0f);
    EXPECT_GT(storm.snow, 0.9f) << "twelve seconds of storm cover the grass";
    EXPECT_LT(storm.cloudBrightness, calm.cloudBrightness - 0.2f) << "grey storm clouds";
    EXPECT_EQ(calm.skyHaze, engine::Vector4(0.0f)) << "clear air while calm";
    EXPECT_EQ(calm.backdropHaze, engine::Vector4(0.0f));
    // The storm's air (its colour at alpha 0.4) lies alike over the sky and the far sprites.
    EXPECT_NEAR(storm.skyHaze.b, 0.78f * 0.4f, 0.01f) << "a grey-blue haze over the sky";
    EXPECT_EQ(storm.backdropHaze, storm.skyHaze);
    EXPECT_EQ(storm.ambience.value("ambience_calm", -1.0f), 0.0f);
    EXPECT_GT(storm.ambience.value("ambience_storm", 0.0f), 0.8f);
    EXPECT_GT(calm.ambience.value("ambience_calm", 0.0f), 0.1f);
    EXPECT_EQ(calm.ambience.value("ambience_storm", -1.0f), 0.0f);
    // A calm leaves most of the room to the biome around the rider, a storm little.
    float calmBiomes = 0.0f, stormBiomes = 0.0f;
    for (auto it = calm.ambience.begin(); it != calm.ambience.end(); ++it)
        if (it.key().starts_with("biome_")) calmBiomes += it.value().get<float>();
    for (auto it = storm.ambience.begin(); it != storm.ambience.end(); ++it)
        if (it.key().starts_with("biome_")) stormBiomes += it.value().get<float>();
    EXPECT_GT(calmBiomes, 0.4f);
    EXPECT_LT(stormBiomes, calmBiomes * 0.3f);
}

TEST(WeatherSceneTest, ThePauseScreenBlursTheWorldBehindItAndResumingClearsIt) {
    HeadlessRide ride(2);
    ride.Ride(3.0);
    EXPECT_EQ(engine::PostProcessVolume::ActiveBlur(), 0.0f) << "no blur pass while riding";
    GameController::instance()->PauseGame();
    ride.Ride(1.5);
    EXPECT_GT(engine::PostProcessVolume::ActiveBlur(), 0.5f) << "blurred behind the pause screen";
    GameController::instance()->UnpauseGame();
    ride.Ride(3.0);
    EXPECT_EQ(engine::PostProcessVolume::ActiveBlur(), 0.0f);
}

// Heard through OpenAL Soft's loopback with the ride's own sounds and the music silenced: each
// biome's bed has its own colour, here its zero-crossing rate (pine forest is a low soughing,
// the meadow's birds and crickets and the autumn's rustle are bright).
TEST(WeatherSceneTest, TheAmbienceChangesWithTheBiomeAtTheRider) {
    WeatherController::Hold(0.0f);
    HeadlessRide ride(6);
    auto& audio = ride.runtime().System<engine::AudioSystem>();
    ASSERT_TRUE(audio.OpenLoopback(44100));
    for (const char* group : {"data/audio/parameters/EffectsVolume", "data/audio/parameters/MusicVolume"})
        engine::Assets::Load<WispModules::SoundControl::SoundMixerParameter>(group)->SetFloat(0.0f, true);
    constexpr int kPerFrame = 44100 / 60;
    std::vector<float> block(2 * kPerFrame);
    // Per biome: seconds heard while it weighs fully at the rider, and their crossings. The
    // ride goes on until the pine forest and another biome have each been heard a while.
    std::map<std::string, std::pair<double, long>> heard;
    const auto enough = [&heard] {
        if (heard["pineforest"].first < 4.0) return false;
        for (const auto& [biome, figures] : heard)
            if (biome != "pineforest" && figures.first >= 4.0) return true;
        return false;
    };
    float previous = 0.0f;
    for (int frame = 0; frame < 60 * 600 && !enough(); ++frame) {
        ride.Ride(1.0 / 60.0);
        audio.RenderLoopback(block.data(), kPerFrame);
        const RuntimeBiome* here = BiomeController::instance()->CurrentBiome();
        const bool pure = here && here->atmosphereBlend >= 0.999f;
        for (int i = 0; i < kPerFrame; ++i) {
            const float s = block[2 * i];
            if (pure && ((s >= 0.0f) != (previous >= 0.0f))) ++heard[here->biome->name()].second;
            previous = s;
        }
        if (pure) heard[here->biome->name()].first += 1.0 / 60.0;
    }
    WeatherController::Hold(std::nullopt);
    ASSERT_TRUE(enough()) << "ten minutes pass through the pine forest and another biome";
    std::map<std::string, double> rate;
    for (const auto& [biome, figures] : heard)
        if (figures.first >= 4.0) rate[biome] = static_cast<double>(figures.second) / figures.first;
    for (const auto& [biome, crossings] : rate) {
        std::printf("%s: %.0f crossings per second over %.1f s\n", biome.c_str(), crossings,
                    heard[biome].first);
        RecordProperty(biome + "CrossingsPerSecond", static_cast<int>(crossings));
        if (biome != "pineforest") {
            EXPECT_GT(crossings, rate["pineforest"] * 2.0)
                << biome << " sounds brighter than the pine forest";
        }
    }
}
