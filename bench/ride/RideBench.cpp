// The ride's costs: one ground piece (outline, collider and rail), one rail agent step, and the
// whole headless ride in simulated seconds per wall second.

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/RailController.h"
#include "game/player/RailAgent.h"
#include "game/world/WorldProgressionController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

using RandomFloat = WispModules::DynamicVariables::RandomFloat;

// One new piece at the end of the chain: a pooled piece handed out, its hill drawn and sampled,
// its rail's points set, its collider built and the seam linked to its neighbour.
void BM_GroundPiece(benchmark::State& state) {
    engine::Random::InitState(1);
    engine::Runtime runtime;
    GroundGeneratorController* layer = nullptr;
    {
        engine::Runtime::Batch batch(runtime);
        engine::GameObject::Create("World")->AddComponent<WorldProgressionController>();
        layer = engine::GameObject::Create("Ground")->AddComponent<GroundGeneratorController>();
        layer->groundTemplate = engine::Assets::Load<engine::Prefab>("templates/ground/piece");
        auto& g = layer->groundSettings;
        g.width = RandomFloat(36.0f, 64.0f);  // the game's own ranges
        g.height = RandomFloat(4.0f, 11.0f);
        g.deltaHeight = RandomFloat(-16.0f, -6.0f);
        g.leftRightRatio = RandomFloat(0.35f, 0.55f);
        for (RandomFloat* s :
             {&g.sharpnessLeftLow, &g.sharpnessLeftHigh, &g.sharpnessRightHigh, &g.sharpnessRightLow})
            *s = RandomFloat(0.5f, 1.0f);
        layer->settingsReady = true;
    }
    for (int i = 0; i < 4; ++i) layer->AddNextGroundPart();  // a chain as long as the game's
    runtime.Frame(0.0f);
    for (auto _ : state) {
        layer->AddNextGroundPart();
        // Not timed: the piece behind the view goes back to its pool, and the rest of a frame
        // (one physics step) takes the new piece's collider into the broad phase.
        state.PauseTiming();
        layer->ClipFirstPart();
        runtime.Frame(1.0f / 50.0f);
        state.ResumeTiming();
    }
    // Flat however long it runs: the chain neither grows nor loses pieces between rounds.
    state.counters["activePieces"] = layer->activePieces();
    state.counters["pooledPieces"] = layer->pooledPieces();
}
BENCHMARK(BM_GroundPiece)->Unit(benchmark::kMicrosecond);

void BM_RailAgentStep(benchmark::State& state) {
    // Rails as the ground makes them: pieces of ~40 units at two points per unit, linked.
    engine::Runtime runtime;
    std::vector<RailController*> rails;
    for (int r = 0; r < 20; ++r) {
        engine::GameObject* object = engine::GameObject::Create("Rail");
        object->transform().SetPosition({r * 40.0f, -r * 8.0f, 0.0f});
        object->AddComponent<engine::EdgeCollider2D>();
        auto* rail = object->AddComponent<RailController>();
        std::vector<engine::Vector2> points;
        for (int i = 0; i <= 80; ++i)
            points.push_back({i * 0.5f, 3.0f * std::sin(i * 3.14159265f / 80.0f) - i * 0.1f});
        rail->SetRail(points);
        if (!rails.empty()) RailController::Link(*rails.back(), *rail);
        rails.push_back(rail);
    }
    engine::GameObject* rider = engine::GameObject::Create("Rider");
    rider->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::kinematic);
    auto* agent = rider->AddComponent<RailAgent>();
    agent->railGravity = 22.0f;
    agent->linearFriction = 1.5f;
    agent->SetRail(rails.front(), 0, 0.0f, 25.0f);
    for (auto _ : state) {
        agent->Step(1.0f / 50.0f);
        if (agent->rail.Get() == rails.back()) agent->SetRail(rails.front(), 0, 0.0f, 25.0f);
    }
}
BENCHMARK(BM_RailAgentStep)->Unit(benchmark::kNanosecond);

// Set when the game scene loaded with a component type this program does not know: the ride
// would then measure some other scene, so the run fails.
bool g_sceneIncomplete = false;

void BM_HeadlessRide(benchmark::State& state) {
    constexpr double kSeconds = 60.0;
    int unknownTypes = 0;
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::error && text.find("unknown component type") != std::string_view::npos)
            ++unknownTypes;
    });
    moodslope::scenarios::HeadlessRide ride(7);
    engine::Log::RemoveListener(listener);
    if (unknownTypes > 0) {
        g_sceneIncomplete = true;
        state.SkipWithError("the game scene names component types this program does not link");
        return;
    }
    for (auto _ : state) ride.Ride(kSeconds);
    state.counters["simulatedSecondsPerWallSecond"] =
        benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // What the engine walks each frame: every running component is called three times.
    state.counters["runningComponents"] = static_cast<double>(ride.runtime().runningCount());
}
BENCHMARK(BM_HeadlessRide)->Unit(benchmark::kMillisecond)->UseRealTime();

// A simulated hour in one go: the process's resident memory after the first minute and at the
// end (pools and caches have filled by then; anything that still grows is a leak), and the
// speed over the whole hour.
void BM_HourOfRiding(benchmark::State& state) {
    double residentGrowth = 0.0, residentAfterAMinute = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        moodslope::scenarios::HeadlessRide ride(7);
        ride.Ride(60.0);
        const std::int64_t afterAMinute = moodslope::scenarios::ResidentBytes();
        state.ResumeTiming();
        ride.Ride(3600.0 - 60.0);
        state.PauseTiming();
        residentAfterAMinute = static_cast<double>(afterAMinute);
        residentGrowth = static_cast<double>(moodslope::scenarios::ResidentBytes() - afterAMinute);
        state.ResumeTiming();
    }
    state.counters["simulatedSecondsPerWallSecond"] = benchmark::Counter(
        (3600.0 - 60.0) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["residentAfterAMinuteMiB"] = residentAfterAMinute / (1024.0 * 1024.0);
    state.counters["residentGrowthMiB"] = residentGrowth / (1024.0 * 1024.0);
}
BENCHMARK(BM_HourOfRiding)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same ride fed from a recording of the scripted player: a replay costs what a ride does.
void BM_ReplayedRide(benchmark::State& state) {
    constexpr double kSeconds = 60.0;
    static const RunRecording recording = [] {
        RunRecording r;
        moodslope::scenarios::RideSetup setup;
        setup.seed = 7;
        setup.record = &r;
        moodslope::scenarios::HeadlessRide ride(setup);
        ride.Ride(3600.0);
        return r;
    }();
    moodslope::scenarios::RideSetup setup;
    setup.seed = 7;
    setup.replay = &recording;
    moodslope::scenarios::HeadlessRide ride(setup);
    for (auto _ : state) ride.Ride(kSeconds);
    state.counters["simulatedSecondsPerWallSecond"] =
        benchmark::Counter(kSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayedRide)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_sceneIncomplete ? 1 : 0;
}
