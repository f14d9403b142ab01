// The world's costs on the real game scene: re-blending the biomes when the generation edge
// advances, spawning one decoration object, and one whole ground piece with its share of both.

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/biomes/BiomeController.h"
#include "game/decoration/GroundDecoLayer.h"
#include "game/decoration/GroundDecoObjectController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/ground/RailController.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <benchmark/benchmark.h>

#include <set>

namespace {

// The objects of one type that exist now.
template <class T>
std::set<T*> Existing() {
    std::vector<T*> found;
    engine::FindObjectsOfType(found);
    return {found.begin(), found.end()};
}

// Sends every decoration object that did not exist in `before` back to its pool; how many.
int RemoveNewDecoration(const std::set<GroundDecoObjectController*>& before) {
    int removed = 0;
    for (GroundDecoObjectController* d : Existing<GroundDecoObjectController>())
        if (!before.count(d)) {
            ++removed;
            d->Remove();
        }
    return removed;
}

// One frame's biome work as the ride goes: the ride's own frame (untimed) advances the
// generation edge, the edge is put back and the same advance is timed again: blends at the
// edge and at the rider, decoration spacing and spawns, and every ground layer's settings.
void BM_BiomeRecalculation(benchmark::State& state) {
    moodslope::scenarios::HeadlessRide ride(3);
    ride.Ride(20.0);
    BiomeController* biomes = BiomeController::instance();
    double advanced = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const float edge = biomes->lastGenerationX;
        ride.Ride(1.0 / 60.0);
        // A recentering moved the edge with the world: that frame is not replayed.
        const float moved = biomes->lastGenerationX - edge;
        if (moved >= 0.0f && moved < 100.0f) {
            advanced += moved;
            biomes->lastGenerationX = edge;
        }
        state.ResumeTiming();
        biomes->RecalculateBiomes();
    }
    state.counters["unitsPerFrame"] = advanced / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BiomeRecalculation)->Unit(benchmark::kMicrosecond);

// One object from a decoration layer: a pooled object handed out, placed, snapped onto the
// ground piece under it, sized and given its picture. Untimed, a frame returns it (it is
// spawned on the ground just behind the view).
void BM_DecorationSpawn(benchmark::State& state) {
    moodslope::scenarios::HeadlessRide ride(3);
    ride.Ride(20.0);
    BiomeController* biomes = BiomeController::instance();
    auto* layer = engine::Assets::Load<GroundDecoLayer>("data/decoration/autumn_trees");
    IWorldView* view = WorldProgressionController::instance()->view<IWorldView>();
    for (auto _ : state) {
        const float x = view->Left(0.0f) - 5.0f;
        layer->SpawnDeco(biomes->transform(), x, 1.0f, 0);
        state.PauseTiming();
        ride.Ride(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DecorationSpawn)->Unit(benchmark::kMicrosecond);

// One main ground piece's worth of biome work: the generation edge goes back by a piece's width
// (50 units, the middle of the game's 36 to 64) and the biomes catch up in one call: blends at
// the edge and the rider, every decoration layer's spacing with the objects it spawns over
// that stretch (on the rider's ground and the far one), and both layers' settings. Untimed,
// the objects it made go back to their pools, so every round starts alike.
void BM_BiomesAndDecorationForOnePiece(benchmark::State& state) {
    moodslope::scenarios::HeadlessRide ride(3);
    ride.Ride(20.0);
    BiomeController* biomes = BiomeController::instance();
    double spawned = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::set<GroundDecoObjectController*> before = Existing<GroundDecoObjectController>();
        biomes->lastGenerationX -= 50.0f;
        state.ResumeTiming();
        biomes->RecalculateBiomes();
        state.PauseTiming();
        spawned += RemoveNewDecoration(before);
        ride.Ride(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["spawnedPerPiece"] = spawned / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BiomesAndDecorationForOnePiece)->Unit(benchmark::kMicrosecond);

// Takes the piece at the end of the layer's chain back to its pool, as if it had never been
// added: unlinked from its neighbour, the layer's strip offset put back.
void TakeBackLastPiece(GroundGeneratorController& layer, float edgeOffset) {
    GroundSegmentController* piece = layer.ground.back().Get();
    layer.ground.pop_back();
    layer.edgeOffset = edgeOffset;
    if (!piece) return;
    if (GroundSegmentController* left = piece->previous.Get(); left && left->next.Get() == piece)
        left->next.Reset();
    piece->previous.Reset();
    if (RailController* rail = piece->rail.Get()) rail->Unlink();
    piece->Remove();
}

// One whole main ground piece as the ride makes it: the piece itself (pooled, hill drawn and
// sampled, rail, collider, body mesh and edge strips, seam), the new-ground call-in to the
// decoration waiting for it, and the biome work over the piece's width: blends at the edge and
// the rider, every decoration layer's spacing with the objects spawned over that stretch on
// both ground layers (snapped now or waiting for their piece), and the layers' settings.
// Untimed, the piece and the objects go back to their pools and the ride runs a frame, so
// every round starts alike.
void BM_WholeGroundPiece(benchmark::State& state) {
    moodslope::scenarios::HeadlessRide ride(3);
    ride.Ride(20.0);
    BiomeController* biomes = BiomeController::instance();
    GroundGeneratorController* main = GroundController::MainGroundLayer();
    if (!main || main->ground.empty()) {
        state.SkipWithError("the game scene has no main ground layer");
        return;
    }
    double spawned = 0.0, width = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::set<GroundDecoObjectController*> before = Existing<GroundDecoObjectController>();
        const float edgeOffset = main->edgeOffset;
        const std::size_t pieces = main->ground.size();
        state.ResumeTiming();
        main->AddNextGroundPart();
        const float pieceWidth = main->ground.size() > pieces ? main->ground.back()->width : 0.0f;
        biomes->lastGenerationX -= pieceWidth;
        biomes->RecalculateBiomes();
        state.PauseTiming();
        width += pieceWidth;
        if (main->ground.size() > pieces) TakeBackLastPiece(*main, edgeOffset);
        spawned += RemoveNewDecoration(before);
        ride.Ride(1.0 / 60.0);
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["spawnedPerPiece"] = spawned / n;
    state.counters["pieceWidth"] = width / n;
    state.counters["pooledPieces"] = main->pooledPieces();
}
BENCHMARK(BM_WholeGroundPiece)->Unit(benchmark::kMicrosecond);

}  // namespace
