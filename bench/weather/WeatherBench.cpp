// A frame of the real game scene with its world and weather on: the frame's own work (every
// update, the weather's presentation among it) and preparing the world camera's draw list,
// calm (0) and in full weather (100). And the headless ride in full weather, in simulated
// seconds per wall second.

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Renderer.h"
#include "game/weather/WeatherController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <benchmark/benchmark.h>

namespace {

engine::Camera* WorldCamera() {
    for (engine::Camera* camera : engine::Camera::allCameras())
        if (camera->renderType == engine::CameraRenderType::base && camera->isActiveAndEnabled())
            return camera;
    return nullptr;
}

void BM_GameFrame(benchmark::State& state) {
    const float weather = static_cast<float>(state.range(0)) / 100.0f;
    engine::Screen::SetSize(1280, 720);
    moodslope::scenarios::HeadlessRide ride(3);
    WeatherController::Hold(weather);
    ride.Ride(20.0);  // the snow has settled, the decoration stands
    engine::FrameBuilder builder;
    engine::DrawList list;
    double drawCalls = 0.0, drawn = 0.0;
    for (auto _ : state) {
        ride.Ride(1.0 / 60.0);
        engine::Camera* camera = WorldCamera();
        if (!camera) {
            state.SkipWithError("the game scene has no world camera");
            break;
        }
        builder.Build(*camera, engine::Renderer::All(), list);
        benchmark::DoNotOptimize(list.vertices.data());
        drawCalls += builder.stats().drawCalls;
        drawn += builder.stats().drawn;
    }
    WeatherController::Hold(std::nullopt);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["drawCalls"] = drawCalls / n;
    state.counters["drawn"] = drawn / n;
}
BENCHMARK(BM_GameFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_HeadlessRideInFullWeather(benchmark::State& state) {
    constexpr double kSeconds = 60.0;
    moodslope::scenarios::HeadlessRide ride(7);
    WeatherController::Hold(1.0f);
    for (auto _ : state) ride.Ride(kSeconds);
    WeatherController::Hold(std::nullopt);
    state.counters["simulatedSecondsPerWallSecond"] =
        benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessRideInFullWeather)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
