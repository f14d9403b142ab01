#pragma once
// The game scene ridden by the scripted player, headless, at a fixed frame time: what
// `moodslope --headless --autoplay` does, for tests and benchmarks.

#include "engine/core/Runtime.h"
#include "game/ride/RideStatistics.h"
#include "tests/support/PrivateTempDir.h"

#include <cstdint>
#include <memory>

namespace moodslope::scenarios {

struct RideFigures {
    double simulatedSeconds = 0.0;
    RideTotals ride;
    /// Ground pieces in the main layer's chain and waiting in its pool, now and at most.
    int activePieces = 0;
    int pooledPieces = 0;
    int maxActivePieces = 0;
    int maxPooledPieces = 0;
};

class HeadlessRide {
public:
    /// Loads the game scene with the global generator seeded; stored settings go to a file in
    /// a private temporary folder, never the player's.
    explicit HeadlessRide(std::uint32_t seed, float frameTime = 1.0f / 60.0f);
    ~HeadlessRide();
    HeadlessRide(const HeadlessRide&) = delete;
    HeadlessRide& operator=(const HeadlessRide&) = delete;

    /// Runs frames for `seconds` of frame time.
    void Ride(double seconds);
    RideFigures Figures() const;
    engine::Runtime& runtime() { return *runtime_; }

private:
    testsupport::PrivateTempDir folder_{"moodslope-ride"};
    std::unique_ptr<engine::Runtime> runtime_;
    float frameTime_;
    double simulated_ = 0.0;
    int maxActive_ = 0;
    int maxPooled_ = 0;
};

}  // namespace moodslope::scenarios
