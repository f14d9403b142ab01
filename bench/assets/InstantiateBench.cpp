// Copying a template, as a pool does for every pickup it makes: the game's pickup in the
// running game scene, with the copy's Awake and OnEnable. Once from the template as it is kept
// for copying, once read from its document the whole way (what every copy cost before), so
// the two figures compare in one run.

#include "engine/assets/Assets.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kPickup = "templates/pickups/pickup";

engine::GameObject* FromDocument(const engine::Prefab& prefab) {
    engine::Runtime::Batch batch(engine::Runtime::Current());
    engine::ObjectBuilder builder("template '" + prefab.path() + "'");
    builder.SetSourceTemplate(prefab.path());
    engine::GameObject* root =
        builder.Create(prefab.document(), nullptr, engine::Runtime::Current().scenes().activeScene());
    builder.ReadFields();
    return root;
}

template <engine::GameObject* (*Copy)(const engine::Prefab&)>
void CopyPickups(benchmark::State& state) {
    moodslope::scenarios::HeadlessRide ride(7);
    ride.Ride(2.0);  // past the start: the scene and its pools are up
    const engine::Prefab* prefab = engine::Assets::Load<engine::Prefab>(kPickup);
    if (!prefab) {
        state.SkipWithError("no pickup template");
        return;
    }
    engine::Destroy(Copy(*prefab));  // the first copy is the one that prepares the template
    ride.runtime().FlushDestroyed();
    for (auto _ : state) {
        engine::GameObject* copy = Copy(*prefab);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        engine::Destroy(copy);
        ride.runtime().FlushDestroyed();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

engine::GameObject* Instantiated(const engine::Prefab& prefab) {
    return engine::Instantiate(prefab);
}

void BM_InstantiatePickup(benchmark::State& state) {
    CopyPickups<Instantiated>(state);
}
BENCHMARK(BM_InstantiatePickup)->Unit(benchmark::kMicrosecond);

void BM_InstantiatePickupFromDocument(benchmark::State& state) {
    CopyPickups<FromDocument>(state);
}
BENCHMARK(BM_InstantiatePickupFromDocument)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
