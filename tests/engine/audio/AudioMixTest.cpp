// Sound through OpenAL Soft's loopback device: what is mixed is read back and measured.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kRate = 44100;

// Gives mono 16-bit samples: 0.1 s makes 4410 of them, and the default amplitude peaks at about
// 16383. The looping tests pick whole numbers of cycles (441 Hz for 2 s is 882), so the loop seam
// adds no click or stray crossing.
std::vector<std::int16_t> Sine(float frequency, float seconds, float amplitude = 0.5f) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(
            amplitude * 32767.0f * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(i) / kRate));
    return samples;
}

struct Measure {
    float rms = 0.0f;
    int crossings = 0;  // upward zero crossings of the left channel
};

class AudioMixTest : public ::testing::Test {
protected:
    Runtime runtime;
    AudioSystem* audio = nullptr;
    void SetUp() override {
        audio = &runtime.System<AudioSystem>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test measures a device
        // that did not open.
        ASSERT_TRUE(audio->OpenLoopback(kRate));
    }
    AudioSource* MakeSource(AudioClip* clip) {
        GameObject* object = GameObject::Create("Speaker");
        auto* source = object->AddComponent<AudioSource>();
        // Only an explicit Play may start the sound, since the first test measures silence before
        // it.
        source->playOnAwake = false;
        source->clip = clip;
        return source;
    }
    // Runs a frame (so volumes and pitches reach the device), lets the mixer's gain ramp
    // settle, then mixes `seconds` of output.
    Measure Mix(float seconds) {
        runtime.Frame(1.0f / 60.0f);
        // The buffers are interleaved stereo, two floats to a frame, while RenderLoopback counts
        // frames: 2205 frames (50 ms) need 4410 floats. This output is thrown away so that the
        // gain ramp stays out of the measurement.
        std::vector<float> settle(2 * kRate / 20);
        audio->RenderLoopback(settle.data(), kRate / 20);
        const int frames = static_cast<int>(seconds * kRate);
        std::vector<float> out(2 * frames);
        audio->RenderLoopback(out.data(), frames);
        Measure m;
        double sum = 0.0;
        for (int i = 0; i < frames; ++i) {
            sum += out[2 * i] * out[2 * i];
            // The previous sample must be strictly below zero, so a sample of exactly zero is
            // counted once and pure silence gives no crossings. Crossings divided by seconds
            // approximates the frequency in Hz.
            if (i > 0 && out[2 * (i - 1)] < 0.0f && out[2 * i] >= 0.0f) ++m.crossings;
        }
        m.rms = static_cast<float>(std::sqrt(sum / frames));
        return m;
    }
};

}  // namespace

TEST_F(AudioMixTest, PlayingClipIsMixedAtItsPitch) {
    AudioClip* clip = AudioClip::Create("tone", Sine(441.0f, 2.0f), 1, kRate);
    AudioSource* source = MakeSource(clip);
    EXPECT_LT(Mix(0.1f).rms, 1e-4f) << "nothing plays before Play";
    source->loop = true;
    source->Play();
    const Measure normal = Mix(0.5f);
    EXPECT_GT(normal.rms, 0.05f);
    // 441 Hz over 0.5 s is 220.5 cycles; the tolerance covers the cut-off cycle and the unknown
    // starting phase.
    EXPECT_NEAR(normal.crossings, 220, 4);
    source->pitch = 2.0f;
    // At double pitch the tone sounds at 882 Hz, so the same half second holds 441 cycles.
    EXPECT_NEAR(Mix(0.5f).crossings, 441, 6);
    source->Stop();
    // Its result is ignored: this lets another 0.1 s of output run out after Stop before silence
    // is measured.
    Mix(0.05f);
    EXPECT_LT(Mix(0.1f).rms, 1e-4f);
}

TEST_F(AudioMixTest, MixerGroupsScaleInDecibelsDownTheirChain) {
    AudioClip* clip = AudioClip::Create("tone", Sine(300.0f, 3.0f), 1, kRate);
    AudioSource* source = MakeSource(clip);
    source->loop = true;
    AudioMixerGroup master, music;
    // The source is routed to music alone, so MasterVolume can reach it only through this parent
    // link.
    music.parent = &master;
    AudioMixer mixer;
    mixer.groups = {&master, &music};
    mixer.exposedParameters = {{"MasterVolume", &master, MixerParameterKind::volume},
                               {"MusicPitch", &music, MixerParameterKind::pitch}};
    source->outputAudioMixerGroup = &music;
    source->Play();
    // Later levels are compared as ratios to this one, which cancels whatever constant gain the
    // device applies to a mono source.
    const float full = Mix(0.3f).rms;

    // Decibels become a linear gain by 10^(dB/20), so -6.0206 dB is 0.5. The source's own volume
    // multiplies with it: 0.5 * 0.5 gives the 0.25 expected next.
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    EXPECT_NEAR(Mix(0.3f).rms / full, 0.5f, 0.02f);
    source->volume = 0.5f;
    EXPECT_NEAR(Mix(0.3f).rms / full, 0.25f, 0.02f);
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -80.0f));
    EXPECT_LT(Mix(0.3f).rms, 1e-4f);

    ASSERT_TRUE(mixer.SetFloat("MasterVolume", 0.0f));
    source->volume = 1.0f;
    ASSERT_TRUE(mixer.SetFloat("MusicPitch", 0.5f));
    // 300 Hz at half pitch is 150 Hz, hence 150 crossings in one second. The volumes were put back
    // first so that there is a signal to count.
    EXPECT_NEAR(Mix(1.0f).crossings, 150, 4);

    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicPitch", value));
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(mixer.SetFloat("NoSuchParameter", 1.0f));
}

TEST_F(AudioMixTest, OneShotsLayerAndClipsEndOnTheirOwn) {
    AudioClip* shortClip = AudioClip::Create("blip", Sine(600.0f, 0.1f), 1, kRate);
    AudioSource* source = MakeSource(shortClip);
    source->Play();
    source->PlayOneShot(shortClip, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 2u);
    // The test renders no output here, so running frames must be enough to end both 0.1 s voices.
    for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60.0f);  // 0.17 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->voiceCount(), 0u);

    // Destroying the source ends its voices.
    source->loop = true;
    source->Play();
    Destroy(&source->gameObject());
    // The object goes at the end of the first frame; the second gives the audio system a pass
    // after that.
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(audio->voiceCount(), 0u);
}

// Stands outside the fixture because SetUp there opens a loopback device, and this case needs a
// runtime with none.
TEST(AudioSilent, NoDeviceWarnsOnceAndSourcesStillKeepTime) {
    Runtime runtime;
    std::vector<std::string> warnings;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::warning) warnings.emplace_back(text);
    });
    auto& audio = runtime.System<AudioSystem>();
    EXPECT_FALSE(audio.OpenDevice("no such sound card"));
    EXPECT_FALSE(audio.OpenDevice("no such sound card"));
    // Removed before the ASSERT, which returns from the test on failure and would leave a listener
    // pointing at a dead vector.
    Log::RemoveListener(listener);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(audio.silent());

    AudioClip* clip = AudioClip::Create("quiet", Sine(440.0f, 0.5f), 1, kRate);
    auto* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->clip = clip;
    source->Play();
    for (int i = 0; i < 15; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(source->isPlaying());
    // 15 frames of 1/60 s make 0.25 s, half of the clip. The 30 paused frames must add nothing to
    // it.
    EXPECT_NEAR(source->time(), 0.25f, 0.001f);
    source->Pause();
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_NEAR(source->time(), 0.25f, 0.001f);
    source->UnPause();
    // 16 frames add about 0.267 s, more than the 0.25 s left, so rounding cannot keep the clip
    // playing.
    for (int i = 0; i < 16; ++i) runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(source->isPlaying());
}
