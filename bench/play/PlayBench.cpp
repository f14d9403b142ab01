// The play costs in the real game scene: one row of 20 pickups laid from its pool, and one
// frame of the challenge controller with a challenge running.

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/ChallengeKinds.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/pickups/PickupController.h"
#include "game/pickups/PickupSpawnController.h"
#include "game/pickups/PickupSpawnGroup.h"
#include "game/player/PlayerCharacterController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A valley row of 20 pickups over the first hill of the chain: the path sampled and every
// pickup handed out by its pool, placed, its wobble and glow reset. Not timed: the row goes
// back to its pool, so every round takes warm pooled objects as the ride does.
void BM_PickupRow(benchmark::State& state) {
    moodslope::scenarios::HeadlessRide ride(7);
    ride.Ride(10.0);
    auto* spawner = engine::FindObjectOfType<PickupSpawnController>();
    auto* authored = spawner ? dynamic_cast<PickupSpawnGroupPath*>(spawner->spawnGroups.front()) : nullptr;
    PlayerCharacterController* rider =
        ChallengeController::exists() ? ChallengeController::instance()->rider() : nullptr;
    if (!authored || !rider) {
        state.SkipWithError("the game scene has no pickup rows or no rider");
        return;
    }
    PickupSpawnGroupValleyPath row;
    row.spawnPickup = authored->spawnPickup;
    row.spawnPickupLast = authored->spawnPickupLast;
    row.pickupCount.useConstant = true;
    row.pickupCount.constant.SetConstant(20);
    row.pickupDistanceInterval = 1.0f;
    // The first piece of the chain: it has a next one for the valley (ahead of the rider the
    // chain may end with the hill the rider is on).
    auto firstHill = [] {
        const GroundGeneratorController* main = GroundController::MainGroundLayer();
        const GroundSegmentController* first =
            main && !main->ground.empty() ? main->ground.front().Get() : nullptr;
        return first ? first->start().x : 0.0f;
    };
    float x = firstHill();
    for (auto _ : state) {
        if (!row.SpawnAt(x, &spawner->transform())) {
            state.SkipWithError("no valley at the start of the chain");
            return;
        }
        state.PauseTiming();
        std::vector<PickupController*> made;
        engine::FindObjectsOfType(made);
        for (PickupController* p : made)
            if (p->toVisible()) p->Remove();
        ride.Ride(1.0 / 60.0);  // a frame of the ride, as between two rows in the game
        x = firstHill();        // the ride goes on, and the world recenters
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickupRow)->Unit(benchmark::kMicrosecond);

// One frame of the controller: its two timers, the start check and a running velocity
// challenge's update.
void BM_ChallengeControllerFrame(benchmark::State& state) {
    moodslope::scenarios::HeadlessRide ride(7);
    ride.Ride(2.0);
    ChallengeController* controller =
        ChallengeController::exists() ? ChallengeController::instance() : nullptr;
    if (!controller || !controller->rider()) {
        state.SkipWithError("the game scene has no challenge controller");
        return;
    }
    ChallengeVelocity velocity;
    velocity.requiredProgress = 1e9f;
    std::vector<Challenge*> saved = controller->challenges;
    controller->challenges = {&velocity};
    controller->BindChallenges();
    controller->activeChallenge = &velocity;
    controller->StartChallenge();
    for (auto _ : state) controller->Update();
    controller->challenges = saved;
    controller->activeChallenge = nullptr;
}
BENCHMARK(BM_ChallengeControllerFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
