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
#include "game/ground/HillShape.h"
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
// for a hill of the game's own shape `state.range(0)` units wide (the scene's pieces are 36
// to 64), sampled at the scene's 2 points per unit of flank.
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
    HillParameters hill;
    hill.width = static_cast<float>(state.range(0));
    hill.height = 7.5f;
    hill.leftLowSharpness = hill.rightLowSharpness = 0.85f;
    hill.leftHighSharpness = hill.rightHighSharpness = 0.75f;
    hill.leftRightRatio = 0.45f;
    hill.deltaHeight = -11.0f;
    HillShape shape;
    BuildHill(hill, 2, shape);
    const std::vector<engine::Vector2> curve = shape.curve;
    float edgeOffset = 0.0f;
    for (auto _ : state) {
        meshes->SetCurve(curve, edgeOffset);
        benchmark::DoNotOptimize(edgeOffset);
    }
    state.counters["points"] = static_cast<double>(curve.size());
}
BENCHMARK(BM_GroundPieceMeshes)->Arg(36)->Arg(50)->Arg(64)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
