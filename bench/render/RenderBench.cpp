// The renderer's CPU side: preparing one frame of the typical game view (culling, sorting,
// batching, geometry in world space), and building one ground piece's meshes.

#include "tests/scenarios/render/TypicalView.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/ground/meshes/GroundEdgeMeshController.h"
#include "game/ground/meshes/GroundMeshesController.h"

#include <benchmark/benchmark.h>

using moodslope::scenarios::TypicalView;

static void BM_PrepareTypicalFrame(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Screen::SetSize(1280, 720);
    TypicalView view = TypicalView::Build();
    for (int i = 0; i < 30; ++i) runtime.Frame(1.0f / 60.0f);  // particles up to speed
    engine::FrameBuilder builder;
    engine::DrawList list;
    for (auto _ : state) {
        builder.Build(*view.camera, engine::Renderer::All(), list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["drawCalls"] = static_cast<double>(builder.stats().drawCalls);
    state.counters["drawn"] = static_cast<double>(builder.stats().drawn);
    state.counters["culled"] = static_cast<double>(builder.stats().culled);
    state.counters["vertices"] = static_cast<double>(builder.stats().vertices);
}
BENCHMARK(BM_PrepareTypicalFrame)->Unit(benchmark::kMicrosecond);

// One piece of the main layer as the ground chain rebuilds it: the body and its edge strip,
// for a hill sampled at `state.range(0)` points.
static void BM_GroundPieceMeshes(benchmark::State& state) {
    engine::Runtime runtime;
    auto* piece = engine::GameObject::Create("Piece");
    piece->AddComponent<engine::MeshFilter>();
    auto* body = piece->AddComponent<engine::MeshRenderer>();
    auto* grassObject = engine::GameObject::Create("Grass", &piece->transform());
    grassObject->AddComponent<engine::MeshFilter>();
    grassObject->AddComponent<engine::MeshRenderer>();
    auto* grass = grassObject->AddComponent<GroundEdgeMeshController>();
    GroundMeshesController* meshes = nullptr;
    {
        engine::Runtime::Batch batch(runtime);
        meshes = piece->AddComponent<GroundMeshesController>();
        meshes->groundRenderer = body;
        meshes->mainEdge = grass;
        meshes->depth = 40.0f;
    }
    const auto curve = moodslope::scenarios::HillCurve(16.0f, 3.0f, static_cast<int>(state.range(0)));
    float edgeOffset = 0.0f;
    for (auto _ : state) {
        meshes->SetCurve(curve, edgeOffset);
        benchmark::DoNotOptimize(edgeOffset);
    }
    state.counters["points"] = static_cast<double>(curve.size());
}
BENCHMARK(BM_GroundPieceMeshes)->Arg(33)->Arg(65)->Arg(129)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
