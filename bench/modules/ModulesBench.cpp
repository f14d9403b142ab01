// The module library's hot paths: a pooled object's Create/Remove round trip (a reused
// object each time, so no instantiation) and one time-control update over 1 000 factors.

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "modules/objectpooling/ObjectPoolBehaviour.h"
#include "modules/objectpooling/PoolObject.h"
#include "modules/objectpooling/PoolObjectExtensionMethods.h"
#include "modules/timecontrol/TimeMorpher.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace WispModules;

// A pool of coins with one child and a lifetime attachment, as the game's pickups have.
class PoolAssets {
public:
    PoolAssets() {
        // A private folder: two clones benchmarking at once never share one.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "moodslope-bench-modules-XXXXXX").string();
        if (mkdtemp(pattern.data())) root_ = pattern;
        Write("data/pools/coins.json", R"({"type": "ObjectPool", "poolTemplate": "templates/coin"})");
        Write("templates/coin.json", R"({"name": "Coin", "components": [
            {"type": "PoolObject", "pool": "data/pools/coins"},
            {"type": "PoolAttachmentLifetime", "lifeTime": {"time": {"constant": 10}}}],
            "children": [{"name": "Shine", "position": [0, 1, 0]}]})");
        previous_ = engine::Assets::root();
        engine::Assets::SetRoot(root_);
    }
    ~PoolAssets() {
        engine::Assets::UnloadAll();
        engine::Assets::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }

private:
    void Write(const std::string& path, const std::string& text) {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::filesystem::path root_, previous_;
};

void BM_PoolCreateRemoveRoundTrip(benchmark::State& state) {
    PoolAssets assets;
    engine::Runtime runtime;
    auto* prefab = engine::Assets::Load<engine::Prefab>("templates/coin");
    auto* source = dynamic_cast<ObjectPooling::PoolObject*>(
        ObjectPooling::PoolObjectExtensionMethods::SourceOf(*prefab));
    if (!source) {
        state.SkipWithError("no pool source");
        return;
    }
    const engine::Vector3 at(3.0f, 1.0f, 0.0f);
    for (auto _ : state) {
        ObjectPooling::PoolObject* coin =
            ObjectPooling::PoolObjectExtensionMethods::Create(*source, at, true);
        coin->Remove();
        benchmark::DoNotOptimize(coin);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolCreateRemoveRoundTrip);

void BM_TimeMorpherUpdate(benchmark::State& state) {
    engine::Runtime runtime;
    const auto factors = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<TimeControl::TimeScale>> scales;
    for (int i = 0; i < factors; ++i) {
        auto scale = TimeControl::TimeMorpher::AddTimeScale(1e-6f);
        // Half of them ease (slowly enough never to arrive), half stand at their target.
        if (i % 2 == 0) scale->target = 0.5f;
        scales.push_back(std::move(scale));
    }
    runtime.Frame(1.0f / 60.0f);  // a frame time for the easing to use
    TimeControl::TimeMorpher* morpher = TimeControl::TimeMorpher::instance();
    for (auto _ : state) {
        morpher->UpdateTimeScale();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * factors);
}
BENCHMARK(BM_TimeMorpherUpdate)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
