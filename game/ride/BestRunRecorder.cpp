/*
 * Samples the rider's distance and height above ground during a started run and hands the track to
 * BestRun once it beats the distance read in Start. FixedUpdate drives both the sampling and the
 * spaced writes, and OnDestroy makes a last attempt, for which the registered session recording
 * must still be valid.
 */
#include "game/ride/BestRunRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/flow/GameController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/PlayerCharacterController.h"
#include "game/ride/BestRun.h"
#include "game/ride/RideStatistics.h"
#include "game/world/WorldProgressionController.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(BestRunRecorder)

namespace {
constexpr std::chrono::seconds kKeepEvery{2};
}  // namespace

void BestRunRecorder::Reflect(engine::Reflector& r) {
    r.Field("sampleInterval", sampleInterval);
}

void BestRunRecorder::Start() {
    // std::clamp would let a NaN through, so a non-finite value is replaced first. The resulting
    // range also lies within what GhostTrack::FromJson accepts.
    sampleInterval = std::clamp(std::isfinite(sampleInterval) ? sampleInterval : 0.1f, 0.01f, 1.0f);
    track_.interval = sampleInterval;
    statistics_ = engine::FindObjectOfType<RideStatistics>();
    if (!statistics_)
        engine::Log::Warning("BestRunRecorder: no RideStatistics in the scene; no best run kept");
    // A best run that cannot be read counts as none: this run's replaces it.
    if (const RunRecording* session = BestRun::sessionRecording()) {
        std::string why;
        if (const auto kept = BestRun::Load(BestRun::File(), session->version, why))
            keptDistance_ = kept->ghost.distance();
    }
}

void BestRunRecorder::FixedUpdate() {
    const GameController* game = GameController::exists() ? GameController::instance() : nullptr;
    const RideStatistics* statistics = statistics_.Get();
    if (!game || !game->isStarted() || !statistics || !WorldProgressionController::exists()) return;
    const PlayerCharacterController* rider = WorldProgressionController::instance()->player();
    if (!rider) return;
    // Sample n is due at n * interval: with interval 0.1 and three samples stored, the next waits
    // until 0.3 s of run time.
    runTime_ += engine::Time::deltaTime();
    // The step that crosses a sample's time notes it (at most one step late).
    if (static_cast<float>(track_.samples.size()) * track_.interval <= runTime_) {
        const engine::Vector3 p = rider->transform().position();
        float ground = 0.0f;
        const GroundGeneratorController* main = GroundController::MainGroundLayer();
        // Height is stored relative to the ground so the ghost can be set on other hills. Where no
        // height is found the layer's groundLevel stands in, or 0 without a layer.
        if (!main || !main->GetGroundHeight(p.x, ground)) ground = main ? main->groundLevel : 0.0f;
        track_.samples.push_back({static_cast<float>(statistics->totals.distance), p.y - ground});
    }
    KeepIfBest(false);
}

void BestRunRecorder::OnDestroy() {
    KeepIfBest(true);
}

// keptDistance_ stays as read in Start, so a run that has passed it is written again, longer, at
// each spacing.
void BestRunRecorder::KeepIfBest(bool now) {
    if (track_.samples.size() < 2 || track_.distance() <= keptDistance_ || !BestRun::sessionRecording())
        return;
    const auto clock = std::chrono::steady_clock::now();
    // A long session makes a long file: writes are spaced so they take at most a hundredth of
    // the time, however long the session has been recorded.
    const auto spacing = std::max<std::chrono::steady_clock::duration>(kKeepEvery, 100 * lastKeepCost_);
    // The first attempt and the final one skip the wait. A write that took 50 ms asks for 5 s
    // before the next; one of 10 ms would ask for 1 s, so the 2 s minimum applies.
    if (!now && keptAlready_ && clock - lastKept_ < spacing) return;
    lastKept_ = clock;
    const bool written = BestRun::Keep(track_);
    lastKeepCost_ = std::chrono::steady_clock::now() - clock;
    if (!written) {
        if (!keptAlready_)
            engine::Log::Warning("The best run could not be kept in '{}'", BestRun::File().string());
        // Set after a failure too, so the warning appears once and later attempts are spaced
        // instead of repeated every fixed step.
        keptAlready_ = true;
        return;
    }
    if (!keptAlready_ && keptDistance_ > 0.0f)
        engine::Log::Info("This run has passed the best run ({:.0f} m): it is kept as the new best run",
                          keptDistance_);
    else if (!keptAlready_)
        engine::Log::Info("No best run kept yet: this run is kept as the best run");
    if (now)
        engine::Log::Info("Best run kept: {:.0f} m in '{}'", track_.distance(), BestRun::File().string());
    keptAlready_ = true;
    ++kept_;
}
