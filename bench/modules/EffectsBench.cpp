// Object effects: one event fired at an object with 10 effect components (with and without
// a caller waiting; the allocations per fire are counted), and a frame of 1 000 value
// effects moving at once (plain floats, and offsets that pose their objects).

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "modules/objecteffects/BehaviourEffectExtensionMethods.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/objecteffects/EffectFloat.h"
#include "modules/objecteffects/EffectOffset.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <vector>

// Every allocation of the process is counted, so a fire that allocates shows in its counter.
// (GCC takes the free() inlined into a delete of this file for a mismatch with new.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace WispModules::ObjectEffects;
namespace fx = WispModules::ObjectEffects::BehaviourEffectExtensionMethods;

// A float effect (or a kind built on it) from 0 toward 1 at `speed` units per second,
// answering `eventType`.
template <class Kind = EffectFloat>
Kind& AddFloat(engine::GameObject& object, EffectEventType* eventType, float speed) {
    auto* effect = object.AddComponent<Kind>();
    EffectFloatSettings& s = effect->settings.SetConstant();
    s.acceleration.constant.linearSpeed.SetConstant(speed);
    EffectFloatReaction& reaction = s.reactions.emplace_back();
    reaction.eventType = eventType;
    reaction.target.SetConstant(1.0f);
    return *effect;
}

void FireAtTenEffects(benchmark::State& state, bool waiting) {
    engine::Runtime runtime;
    EffectEventType* press = EffectEventType::GetEventTypeByName(EffectEventType::kIsVisible);
    auto* button = engine::GameObject::Create("Button");
    button->SetActive(false);
    for (int i = 0; i < 10; ++i) AddFloat(*button, press, 1.0f);
    button->SetActive(true);
    int done = 0;
    const auto onDone = [&done] { ++done; };
    const std::function<void()> callback = onDone;
    float multiplier = 0.0f;
    // Warm up: the object's cache and the pool of waiting callbacks exist from here on (two
    // callbacks: each fire takes one before it releases the one it supersedes).
    fx::FireEffect(*button, callback, press, 1.0f);
    fx::FireEffect(*button, callback, press, 0.0f);
    const long long before = gAllocations.load();
    for (auto _ : state) {
        // A new target every time: each fire really moves all ten.
        multiplier = multiplier == 0.0f ? 1.0f : 0.0f;
        if (waiting) {
            fx::FireEffect(*button, callback, press, multiplier);
        } else {
            fx::FireEffect(*button, press, multiplier);
        }
    }
    state.counters["allocsPerFire"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before),
                                                         benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(done);
}

void BM_FireEventAtTenEffects(benchmark::State& state) {
    FireAtTenEffects(state, false);
}
BENCHMARK(BM_FireEventAtTenEffects);

void BM_FireEventAtTenEffectsWithCallback(benchmark::State& state) {
    FireAtTenEffects(state, true);
}
BENCHMARK(BM_FireEventAtTenEffectsWithCallback);

// A frame of `state.range(0)` value effects of one kind, all moving.
template <class Kind>
void ValueEffectsFrame(benchmark::State& state) {
    engine::Runtime runtime;
    EffectEventType* appearing = EffectEventType::GetEventTypeByName(EffectEventType::kAppearing);
    const auto count = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> objects;
    {
        engine::Runtime::Batch loading(runtime);
        for (int i = 0; i < count; ++i) {
            auto* object = engine::GameObject::Create("Panel");
            // Slow enough never to arrive during the run: every effect moves every frame.
            Kind& effect = AddFloat<Kind>(*object, appearing, 1e-6f);
            if constexpr (std::is_same_v<Kind, EffectOffset>) {
                // Heads out (toward the reaction's target) on the fire below.
                effect.offset = {0.0f, 100.0f, 0.0f};
                effect.inverted = false;
            }
            objects.push_back(object);
        }
    }
    for (engine::GameObject* object : objects) fx::FireEffect(*object, appearing);
    constexpr float kFrame = 1.0f / 60.0f;
    for (auto _ : state) runtime.Frame(kFrame);
    const Kind* first = objects.front()->GetComponent<Kind>();
    if (first->value.value <= 0.0f || first->value.atTarget())
        state.SkipWithError("the effects did not move");
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ValueEffectsFrame(benchmark::State& state) {
    ValueEffectsFrame<EffectFloat>(state);
}
BENCHMARK(BM_ValueEffectsFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Offsets also write their multi-transform contribution, which poses the object after all
// updates: the path of every sliding panel.
void BM_OffsetEffectsFrame(benchmark::State& state) {
    ValueEffectsFrame<EffectOffset>(state);
}
BENCHMARK(BM_OffsetEffectsFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
