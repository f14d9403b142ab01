// From the start of the game to the first frame of the game scene: the launch scene, its
// card, the transition's curtain and the asynchronous load of the game scene, headless at
// 60 frames a second of game time. Real time per run is the figure; "gameSeconds" is how
// much frame time the flow took, and "longestFrameMs" the slowest single frame on the way (a
// load spread over frames keeps each under a frame's budget).

#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "tests/support/PrivateTempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

namespace {

void BM_StartToFirstGameFrame(benchmark::State& state) {
    testsupport::PrivateTempDir folder("moodslope-bench-scenes");
    engine::Settings::SetDefaultPath(folder / "settings.json");
    int frames = 0;
    double longest = 0.0;
    for (auto _ : state) {
        engine::Runtime runtime;
        engine::SceneLoader::Install(runtime.scenes());
        runtime.scenes().LoadSceneNow(0);
        const int game = runtime.scenes().BuildIndexOf("game");
        frames = 0;
        const auto timedFrame = [&] {
            const auto start = std::chrono::steady_clock::now();
            runtime.Frame(1.0f / 60.0f);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
            ++frames;
        };
        while (!runtime.scenes().GetSceneByBuildIndex(game) && frames < 600) timedFrame();
        timedFrame();  // the game scene's first frame
    }
    state.counters["gameSeconds"] = static_cast<double>(frames) / 60.0;
    state.counters["longestFrameMs"] = longest;
}
BENCHMARK(BM_StartToFirstGameFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
