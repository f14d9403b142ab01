// The world's per-frame costs on the real game scene: re-blending the biomes when the
// generation edge advances, and spawning one decoration object.

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/biomes/BiomeController.h"
#include "game/decoration/GroundDecoLayer.h"
#include "game/decoration/GroundDecoObjectController.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <benchmark/benchmark.h>

#include <set>

namespace {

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
    std::vector<GroundDecoObjectController*> found;
    double spawned = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        found.clear();
        engine::FindObjectsOfType(found);
        const std::set<GroundDecoObjectController*> before(found.begin(), found.end());
        biomes->lastGenerationX -= 50.0f;
        state.ResumeTiming();
        biomes->RecalculateBiomes();
        state.PauseTiming();
        found.clear();
        engine::FindObjectsOfType(found);
        for (GroundDecoObjectController* d : found)
            if (!before.count(d)) {
                ++spawned;
                d->Remove();
            }
        ride.Ride(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.counters["spawnedPerPiece"] = spawned / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BiomesAndDecorationForOnePiece)->Unit(benchmark::kMicrosecond);

}  // namespace
