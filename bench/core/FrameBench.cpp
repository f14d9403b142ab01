// The engine's own cost per frame: walking the running components and calling them, with
// everything else (physics, rendering) absent. Reported as ns per object per frame.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace engine;

// The smallest real work an updating behaviour does: read the frame time, change its state.
struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
};

// Every per-frame call-in, with a fixed step each frame.
struct FullBehaviour : Component {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    void FixedUpdate() override { a += Time::deltaTime(); }
    void Update() override { b += Time::deltaTime(); }
    void LateUpdate() override { c += a - b; }
};

// Moves its own transform every frame, as most visible objects do.
struct Mover : Component {
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() + Vector3(0.01f, 0, 0));
    }
};

template <class T>
void RunFrames(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Runtime runtime;
    Time::SetFixedDeltaTime(1.0f / 60);
    for (int i = 0; i < count; ++i) GameObject::Create("object")->AddComponent<T>();
    runtime.Frame(1.0f / 60);  // Start for everyone, outside the timing
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) runtime.Frame(1.0f / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.counters["objects"] = count;
    state.counters["ns_per_object"] = seconds * 1e9 / (static_cast<double>(state.iterations()) * count);
}

void BM_FrameUpdate(benchmark::State& state) {
    RunFrames<Spinner>(state);
}
void BM_FrameAllCallins(benchmark::State& state) {
    RunFrames<FullBehaviour>(state);
}
void BM_FrameMovingTransforms(benchmark::State& state) {
    RunFrames<Mover>(state);
}

BENCHMARK(BM_FrameUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAllCallins)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMovingTransforms)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
