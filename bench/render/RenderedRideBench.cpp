// The game scene drawn in a 1280×720 window while the scripted player rides, the frame rate
// uncapped: how long a frame takes on the main thread's CPU and on the wall clock (frames per
// second), and how many draw calls it makes. `./x bench` runs it under Xvfb on a machine
// without a display, so the pictures come from a software rasteriser there.

#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The ride without its world, for a side-by-side figure: no biomes (the ground rides on its
// authored settings), no decoration, no far ground, no far hills or clouds.
void BareWorld(nlohmann::json& scene) {
    auto& objects = scene["objects"];
    for (auto it = objects.begin(); it != objects.end();)
        it = (*it)["name"] == "World" || (*it)["name"] == "Parallax" ? objects.erase(it) : it + 1;
    for (nlohmann::json& object : objects) {
        if (object["name"] != "Ground") continue;
        auto& layers = object["children"];
        for (auto it = layers.begin(); it != layers.end();)
            it = (*it)["name"] == "FarGround" ? layers.erase(it) : it + 1;
        for (nlohmann::json& component : layers[0]["components"])
            if (component["type"] == "GroundGeneratorController") component["settingsReady"] = true;
    }
}

// 30 seconds of the ride, every frame drawn: with the whole world (argument 1) or bare (0).
// The wall time includes what the rasteriser does (a GPU's work where there is one, other
// threads' with a software one); the CPU time is the game's own thread: updates, physics,
// culling, batching and the GL driver's calls.
void BM_RenderedRide(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions options;
    options.title = "moodslope benchmark";
    options.resizable = false;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) {
        state.SkipWithError("no GL window could be opened");
        return;
    }
    window->ApplyVSync(0);
    moodslope::scenarios::RideSetup setup;
    setup.seed = 7;
    if (state.range(0) == 0) setup.editScene = BareWorld;
    moodslope::scenarios::HeadlessRide ride(setup);
    engine::RenderSystem& render = ride.runtime().System<engine::RenderSystem>();
    if (!render.Start(*window)) {
        state.SkipWithError("the renderer did not start");
        return;
    }
    ride.Ride(3.0);  // out of the start, the first pools filled

    constexpr int kFrames = 30 * 60;
    std::vector<double> cpu;
    cpu.reserve(kFrames);
    double wall = 0.0, drawCalls = 0.0, considered = 0.0, drawn = 0.0;
    std::size_t mostDrawCalls = 0;
    for (auto _ : state) {
        cpu.clear();
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            const double before = ThreadCpuSeconds();
            ride.Ride(1.0 / 60.0);
            cpu.push_back(ThreadCpuSeconds() - before);
            drawCalls += static_cast<double>(render.lastFrame().drawCalls);
            considered += static_cast<double>(render.lastFrame().considered);
            drawn += static_cast<double>(render.lastFrame().drawn);
            mostDrawCalls = std::max(mostDrawCalls, render.lastFrame().drawCalls);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    std::vector<double> sorted = cpu;
    std::sort(sorted.begin(), sorted.end());
    double cpuTotal = 0.0;
    for (double c : cpu) cpuTotal += c;
    state.counters["framesPerSecond"] = frames / wall;
    state.counters["wallPerFrameUs"] = wall / frames * 1e6;
    state.counters["cpuPerFrameUs"] = cpuTotal / static_cast<double>(cpu.size()) * 1e6;
    state.counters["cpuMedianUs"] = sorted[sorted.size() / 2] * 1e6;
    state.counters["cpuP95Us"] = sorted[sorted.size() * 95 / 100] * 1e6;
    state.counters["drawCalls"] = drawCalls / frames;
    state.counters["drawCallsMost"] = static_cast<double>(mostDrawCalls);
    // How many enabled renderers the cameras looked at, and how many of them they drew.
    state.counters["renderers"] = considered / frames;
    state.counters["renderersDrawn"] = drawn / frames;
}
BENCHMARK(BM_RenderedRide)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
