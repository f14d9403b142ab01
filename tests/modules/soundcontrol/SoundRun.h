/*
 * Gives sound tests a fixture that can hear its own output. SetUp redirects assets and settings to
 * the temporary folder, opens the loopback device and wires the mixer; a test then advances time
 * with Frames or Mix. Mix pulls rendered samples from the device and reduces them to a loudness
 * and a count of periods. The tone generator, the device and the measurement share kRate, so the
 * numbers can be compared directly. TearDown destroys the runtime before it clears the settings
 * and assets that the runtime's objects may still use.
 */
#pragma once
// A runtime whose sound is mixed through OpenAL Soft's loopback device, with stored settings
// and authored files in a private temporary folder, and a mixer of two groups.

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "modules/soundcontrol/SoundConfig.h"
#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace soundtests {

constexpr int kRate = 44100;
constexpr float kFrame = 1.0f / 60.0f;

// The length in samples is seconds × kRate, cut to a whole number. The default amplitude peaks at
// 16383, half of the 16-bit range; an amplitude above 1 would not fit the sample type.
inline std::vector<std::int16_t> Sine(float frequency, float seconds, float amplitude = 0.5f) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            amplitude * 32767.0f * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(i) / kRate));
    return samples;
}

struct Level {
    float rms = 0.0f;
    int crossings = 0;  // upward zero crossings of the left channel
};

class SoundRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before it is replaced, so that TearDown can give later tests the root they had.
        previousRoot_ = engine::Assets::root();
        engine::Assets::SetRoot(folder_.path() / "assets");
        engine::Settings::SetDefaultPath(folder_ / "settings.json");
        audio = &runtime->System<engine::AudioSystem>();
        ASSERT_TRUE(audio->OpenLoopback(kRate));
        master.SetName("Master");
        effects.SetName("Effects");
        effects.parent = &master;
        mixer.SetName("Mixer");
        mixer.groups = {&master, &effects};
        mixer.exposedParameters = {{"MasterVolume", &master, engine::MixerParameterKind::volume},
                                   {"EffectsVolume", &effects, engine::MixerParameterKind::volume},
                                   {"MasterPitch", &master, engine::MixerParameterKind::pitch}};
        config = WispModules::SoundControl::SoundConfig::instance();
        config->playerPreferencesKey = "test";
        // The config is a shared instance that outlives the fixture, so its parameters are emptied
        // both here and in TearDown.
        config->parameters.clear();
    }
    void TearDown() override {
        // This has to come first: objects in the runtime may still refer to the config and to
        // loaded assets, which the next lines clear.
        runtime.reset();
        config->parameters.clear();
        engine::Assets::UnloadAll();
        engine::Assets::SetRoot(previousRoot_);
    }

    // The path is relative to the asset root and carries its extension; missing folders are
    // created on the way.
    void Write(const std::string& path, const std::string& text) const {
        const auto file = folder_.path() / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path settingsFile() const { return folder_ / "settings.json"; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Frame(kFrame);
    }
    // One frame (so volumes reach the device), a short settle of the device's gain ramp, then
    // `seconds` of the mix measured.
    Level Mix(float seconds) {
        runtime->Frame(kFrame);
        // The buffer is interleaved stereo, so it holds two floats per frame: 44100 / 20 = 2205
        // frames, or 0.05 s, whose content is thrown away.
        std::vector<float> settle(2 * kRate / 20);
        audio->RenderLoopback(settle.data(), kRate / 20);
        // The measured time must cover at least one frame, because the sum is divided by this
        // count.
        const int frames = static_cast<int>(seconds * kRate);
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        audio->RenderLoopback(out.data(), frames);
        Level level;
        double sum = 0.0;
        for (int i = 0; i < frames; ++i) {
            sum += out[2 * i] * out[2 * i];
            // Needs a previous frame, hence i > 0. Going from below zero to zero or above happens
            // once per period of a sine, and pure silence never counts.
            if (i > 0 && out[2 * (i - 1)] < 0.0f && out[2 * i] >= 0.0f) ++level.crossings;
        }
        level.rms = static_cast<float>(std::sqrt(sum / frames));
        return level;
    }

    // Held by pointer so that TearDown can destroy the runtime while the mixer, the groups and the
    // temporary folder still exist.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    engine::AudioSystem* audio = nullptr;
    engine::AudioMixer mixer;
    engine::AudioMixerGroup master, effects;
    WispModules::SoundControl::SoundConfig* config = nullptr;

private:
    testsupport::PrivateTempDir folder_{"moodslope-sound"};
    std::filesystem::path previousRoot_;
};

}  // namespace soundtests
