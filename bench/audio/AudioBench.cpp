// The sound module's hot paths, mixed through the loopback device: starting a pooled sound
// in steady state (and how many heap allocations that costs), a frame with 64 sounds playing
// at once, and the per-frame easing of 32 mixer parameters.

#include "bench/audio/AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "modules/soundcontrol/Sound.h"
#include "modules/soundcontrol/SoundConfig.h"
#include "modules/soundcontrol/SoundManager.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "modules/soundcontrol/SoundPlayer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace WispModules::SoundControl;

constexpr int kRate = 44100;

engine::AudioClip* Tone(float seconds) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000.0f * std::sin(0.0628f * static_cast<float>(i)));
    return engine::AudioClip::Create("tone", std::move(samples), 1, kRate);
}

// A runtime with the loopback device open and one sound routed through a mixer group.
struct AudioWorld {
    engine::Runtime runtime;
    engine::AudioMixerGroup group;
    Sound sound;
    AudioWorld() {
        runtime.System<engine::AudioSystem>().OpenLoopback(kRate);
        sound.SetName("tone");
        sound._clip = Tone(1.0f);
        sound._output = &group;
        sound._pitchVariation.useVariation = true;
    }
};

void BM_StartPooledSound(benchmark::State& state) {
    AudioWorld world;
    // Warm up: the player, its source and the clip's device buffer exist from here on.
    for (int i = 0; i < 4; ++i) world.sound.Play()->Stop();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        SoundPlayer* player = world.sound.Play();
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(player);
        state.PauseTiming();
        player->Stop();
        state.ResumeTiming();
    }
    state.counters["allocs/start"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["pooled"] = static_cast<double>(SoundManager::instance()->players().size());
}
BENCHMARK(BM_StartPooledSound);

void BM_FrameWithSixtyFourSounds(benchmark::State& state) {
    AudioWorld world;
    // Looping, so all 64 keep playing however long the benchmark runs.
    for (int i = 0; i < 64; ++i) world.sound.Play()->SetLoop(true);
    auto& audio = world.runtime.System<engine::AudioSystem>();
    std::vector<float> mix(2 * kRate / 60);
    for (auto _ : state) {
        world.runtime.Frame(1.0f / 60.0f);
        audio.RenderLoopback(mix.data(), kRate / 60);
    }
    state.counters["voices"] = static_cast<double>(audio.voiceCount());
}
BENCHMARK(BM_FrameWithSixtyFourSounds)->Unit(benchmark::kMicrosecond);

void BM_MixerUpdateThirtyTwoParameters(benchmark::State& state) {
    AudioWorld world;
    engine::AudioMixer mixer;
    std::vector<std::unique_ptr<engine::AudioMixerGroup>> groups;
    std::vector<std::unique_ptr<SoundMixerParameter>> parameters;
    SoundConfig* config = SoundConfig::instance();
    config->parameters.clear();
    for (int i = 0; i < 32; ++i) {
        groups.push_back(std::make_unique<engine::AudioMixerGroup>());
        const std::string name = "Volume" + std::to_string(i);
        mixer.exposedParameters.push_back({name, groups.back().get(), engine::MixerParameterKind::volume});
        auto parameter = std::make_unique<SoundMixerParameter>();
        parameter->SetName(name);
        parameter->mixer = &mixer;
        parameter->parameterName = name;
        parameter->isVolume = true;
        parameter->instant = false;
        parameter->speed = 0.5f;
        parameter->multiTargetMode = SoundMixerParameter::MultiTargetMode::lowest;
        parameter->AddTarget(0.9f, false);
        config->parameters.push_back(parameter.get());
        parameters.push_back(std::move(parameter));
    }
    SoundManager* manager = SoundManager::instance();
    manager->Setup();
    int frame = 0;
    for (auto _ : state) {
        // Every parameter is always on its way somewhere, so each frame moves and writes all.
        if (++frame % 60 == 0)
            for (auto& p : parameters) p->SetFloat(p->target() > 0.5f ? 0.0f : 1.0f, false);
        manager->Update();
    }
    config->parameters.clear();
}
BENCHMARK(BM_MixerUpdateThirtyTwoParameters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
