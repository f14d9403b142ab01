#include "tests/scenarios/ride/HeadlessRide.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Settings.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ride/AutoplayController.h"
#include "game/ride/RideStatistics.h"

#include <algorithm>

namespace moodslope::scenarios {

HeadlessRide::HeadlessRide(std::uint32_t seed, float frameTime) : frameTime_(frameTime) {
    engine::Settings::SetDefaultPath(folder_ / "settings.json");
    engine::Random::InitState(seed);
    runtime_ = std::make_unique<engine::Runtime>();
    AutoplayController::Install();
    engine::SceneLoader::Install(runtime_->scenes());
    const int game = runtime_->scenes().BuildIndexOf("game");
    if (!runtime_->scenes().LoadSceneNow(game))
        engine::Log::Error("HeadlessRide: the game scene did not load");
}

HeadlessRide::~HeadlessRide() {
    runtime_.reset();
}

void HeadlessRide::Ride(double seconds) {
    const double end = simulated_ + seconds;
    while (simulated_ + 1e-9 < end) {
        runtime_->Frame(frameTime_);
        simulated_ += frameTime_;
        if (const GroundGeneratorController* main = GroundController::MainGroundLayer()) {
            maxActive_ = std::max(maxActive_, main->activePieces());
            maxPooled_ = std::max(maxPooled_, main->pooledPieces());
        }
    }
}

RideFigures HeadlessRide::Figures() const {
    RideFigures f;
    f.simulatedSeconds = simulated_;
    f.maxActivePieces = maxActive_;
    f.maxPooledPieces = maxPooled_;
    if (const GroundGeneratorController* main = GroundController::MainGroundLayer()) {
        f.activePieces = main->activePieces();
        f.pooledPieces = main->pooledPieces();
    }
    const RideStatistics* stats = engine::FindObjectOfType<RideStatistics>();
    if (stats) f.ride = stats->totals;
    return f;
}

}  // namespace moodslope::scenarios
