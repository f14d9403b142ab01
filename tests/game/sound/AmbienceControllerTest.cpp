// The ambience's mix: weather beds by the intensity, biome beds filling what the weather
// leaves, one looping player per clip, and a clip without sound staying silent.

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "game/biomes/Biome.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/RuntimeBiome.h"
#include "game/sound/AmbienceController.h"
#include "game/sound/AmbiencePlayer.h"
#include "game/weather/WeatherController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using engine::AnimationCurve;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A tenth of a second of mono sound: 4410 samples at 44100 a second, all at the same non-zero
// level so that the clip does not count as silent.
engine::AudioClip* Tone(const char* name) {
    return engine::AudioClip::Create(name, std::vector<std::int16_t>(4410, 1000), 1, 44100);
}

class AmbienceTest : public ::testing::Test {
protected:
    AmbienceTest() {
        engine::GameObject* controllers = engine::GameObject::Create("controllers");
        weather = controllers->AddComponent<WeatherController>();
        // At 1000 a second one frame allows a move of about 16.7, far more than the whole range
        // from 0 to 1, so the intensity reaches any target used here within a single frame.
        weather->intensitySpeed.mode = WispModules::DynamicVariables::LerpMoveMode::move;
        weather->intensitySpeed.moveSpeed.SetConstant(1000.0f);
        // The biome controller stands still (its object is inactive): the test lays out the
        // biomes at the rider itself.
        engine::GameObject* world = engine::GameObject::Create("world");
        world->SetActive(false);
        biomes = world->AddComponent<BiomeController>();
        biomes->CheckSetup();
        ambience = engine::GameObject::Create("ambience")->AddComponent<AmbienceController>();
        calm = Tone("calm");
        storm = Tone("storm");
        // Calm fades out by 0.5, the storm rises to 1 at 1: their sum is 1 at 0, 0.25 at 0.25
        // (0.5 - 0.25), and above 1 near full weather.
        ambience->weatherAmbiences.resize(2);
        ambience->weatherAmbiences[0].clip = calm;
        ambience->weatherAmbiences[0].volumeByWeatherIntensity =
            AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f);
        ambience->weatherAmbiences[0].pitchByWeatherIntensity = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        ambience->weatherAmbiences[1].clip = storm;
        // Ends at 1.2, above full volume, so that the weather alone can exceed 1 and leave less
        // than nothing for the biomes.
        ambience->weatherAmbiences[1].volumeByWeatherIntensity =
            AnimationCurve::Linear(0.5f, 0.0f, 1.0f, 1.2f);
        // Pitch follows the intensity apart from volume: 0.8 without weather, 1.2 at full.
        ambience->weatherAmbiences[1].pitchByWeatherIntensity =
            AnimationCurve::Linear(0.0f, 0.8f, 1.0f, 1.2f);
    }

    // Adds a biome straight to the controller's active list, with its length set before the
    // runtime biome is built from it. The list owns the new entry; the returned reference holds
    // for as long as the entry stays there.
    RuntimeBiome& LayOut(Biome& biome, float blend) {
        biome.length.SetConstant(100.0f);
        biomes->activeBiomes.push_back(std::make_unique<RuntimeBiome>(0.0f, 0.0f, biome, 1.0f));
        biomes->activeBiomes.back()->atmosphereBlend = blend;
        return *biomes->activeBiomes.back();
    }
    // Returns -1 when the clip has no player, which keeps that apart from a player that exists at
    // volume 0. The count comes first because at() throws on a missing key.
    float VolumeOf(engine::AudioClip* clip) {
        AmbiencePlayer* player =
            ambience->activeAmbiences().count(clip) ? ambience->activeAmbiences().at(clip) : nullptr;
        return player ? player->audioSource()->volume : -1.0f;
    }
    // Sets the target and runs one frame, after which the tests read the volumes directly.
    void SetWeather(float t) {
        weather->target = t;
        runtime.Frame(kFrame);
    }

    // Declared before the pointers and built before the constructor's body runs, which already
    // creates game objects.
    engine::Runtime runtime;
    WeatherController* weather = nullptr;
    BiomeController* biomes = nullptr;
    AmbienceController* ambience = nullptr;
    engine::AudioClip* calm = nullptr;
    engine::AudioClip* storm = nullptr;
};

}  // namespace

TEST_F(AmbienceTest, BiomeBedsFillWhatTheWeatherLeaves) {
    Biome meadow, pine, quiet;
    meadow.ambience = Tone("meadow");
    meadow.ambienceVolume = 0.8f;
    pine.ambience = Tone("pine");
    pine.ambienceVolume = 0.5f;
    LayOut(meadow, 0.75f);
    LayOut(pine, 0.25f);
    // Its blend of 1 must not thin out the others either: the shares 0.75 and 0.25 are used as
    // they are, not divided by the sum of 2.
    LayOut(quiet, 1.0f);  // no clip: contributes nothing

    struct Case {
        float intensity, calm, storm, meadow, pine;
        const char* what;
    };
    // A biome's volume is what the weather beds leave of 1, times its blend, times its own volume.
    // At 0.25 calm is at 0.5 and the storm at 0, so meadow gets 0.5 × 0.75 × 0.8 = 0.3 and pine
    // 0.0625. At 1 the storm's 1.2 would leave -0.2, which has to count as 0.
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, "weather beds summing to 1: biomes are silent"},
        {0.25f, 0.5f, 0.0f, 0.5f * 0.75f * 0.8f, 0.5f * 0.25f * 0.5f, "the weather leaves half"},
        {0.5f, 0.0f, 0.0f, 0.75f * 0.8f, 0.25f * 0.5f, "no weather bed: the biomes at their full share"},
        {1.0f, 0.0f, 1.2f, 0.0f, 0.0f, "above 1: biomes are silent"},
    };
    // The cases share one controller, so each volume also has to let go of the value from the case
    // before.
    for (const Case& c : cases) {
        SetWeather(c.intensity);
        EXPECT_NEAR(VolumeOf(calm), c.calm, 1e-5f) << c.what;
        EXPECT_NEAR(VolumeOf(storm), c.storm, 1e-5f) << c.what;
        EXPECT_NEAR(VolumeOf(meadow.ambience), c.meadow, 1e-5f) << c.what;
        EXPECT_NEAR(VolumeOf(pine.ambience), c.pine, 1e-5f) << c.what;
    }
    // The weather is still at 1 from the last case, the top of the storm's pitch curve.
    EXPECT_NEAR(ambience->activeAmbiences().at(storm)->audioSource()->pitch, 1.2f, 1e-5f);

    // One player per clip, never restarted: silent ones keep looping at volume 0.
    EXPECT_EQ(ambience->activeAmbiences().size(), 4u);
    for (const auto& [clip, player] : ambience->activeAmbiences()) {
        const engine::AudioSource* source = player->audioSource();
        EXPECT_TRUE(source->loop && source->isPlaying()) << clip->name();
        EXPECT_EQ(&player->transform().parent()->gameObject(), &ambience->gameObject());
        EXPECT_EQ(player->gameObject().name(), clip->name());
    }
}

TEST_F(AmbienceTest, ALaterWeatherEntryWithTheSameClipReplacesTheEarlierVolume) {
    ambience->weatherAmbiences[1].clip = calm;
    // The first entry gives 0.5 here and the second 0, so a sum would read 0.5; the later entry
    // alone gives 0.
    SetWeather(0.25f);
    EXPECT_NEAR(VolumeOf(calm), 0.0f, 1e-5f) << "assigned, not added";
    SetWeather(1.0f);
    EXPECT_NEAR(VolumeOf(calm), 1.2f, 1e-5f);
}

TEST_F(AmbienceTest, AMissingClipStaysSilentWithOneWarning) {
    // A biome whose clip document is there but whose sound file is not.
    testsupport::PrivateTempDir folder("moodslope-ambience");
    std::filesystem::create_directories(folder / "sounds");
    // The temporary stream closes at the end of this statement, so the document is complete on
    // disk before it is loaded.
    std::ofstream(folder / "sounds" / "gone.json") << R"({ "type": "AudioClip" })";
    const std::filesystem::path assets = engine::Assets::root();
    engine::Assets::SetRoot(folder.path());
    // Capturing starts before the load, so a line logged by the loading itself is counted as well.
    testsupport::LogCapture log;
    Biome lost, meadow;
    lost.ambience = engine::Assets::Load<engine::AudioClip>("sounds/gone");
    // Put back before the first assertion, so that a failure cannot leave later tests looking in
    // the temporary folder.
    engine::Assets::SetRoot(assets);
    ASSERT_NE(lost.ambience, nullptr);
    meadow.ambience = Tone("meadow");
    LayOut(lost, 0.5f);
    LayOut(meadow, 0.5f);
    // Two seconds of frames at an intensity where both weather beds are at 0, leaving the biomes
    // their full share.
    for (int i = 0; i < 120; ++i) SetWeather(0.5f);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::warning) + log.CountLevel(engine::LogLevel::error), 1)
        << "one line for the missing sound, not one a frame";
    EXPECT_TRUE(log.Has(engine::LogLevel::error, "gone"));
    // Unlike a clip turned down to 0, which keeps its looping player, this one never gets an
    // entry.
    EXPECT_EQ(ambience->activeAmbiences().count(lost.ambience), 0u) << "no voice for silence";
    EXPECT_NEAR(VolumeOf(meadow.ambience), 0.5f, 1e-5f) << "the rest of the ambience plays on";
}
