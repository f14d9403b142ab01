#pragma once
// The game scene ridden by the scripted player, headless, at a fixed frame time: what
// `moodslope --headless --autoplay` does, for tests and benchmarks.

#include "engine/core/Runtime.h"
#include "game/ride/AutoplayController.h"
#include "game/ride/RideStatistics.h"
#include "game/ride/RunRecording.h"
#include "tests/support/PrivateTempDir.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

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

/// What a ride starts from besides its seed.
struct RideSetup {
    std::uint32_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    /// Edits the authored game scene before it loads (the ride then reads a private copy of
    /// the content folder, the edited scene in it).
    std::function<void(nlohmann::json& gameScene)> editScene;
    /// The stored settings file's text as the ride finds it on disk (empty: no file).
    std::string storedSettings;
    /// How the scripted player dives.
    AutoplayStyle autoplay = AutoplayStyle::good;
    /// Rides this recording's input instead of the scripted player's (kept by the caller for
    /// the ride's life).
    const RunRecording* replay = nullptr;
    /// Notes the ride's input into this recording (kept by the caller for the ride's life).
    RunRecording* record = nullptr;
    /// The window's size in pixels as the scene loads (a runtime starts at its default size).
    std::optional<std::pair<int, int>> screenSize;
};

/// This process's resident memory in bytes, or -1 where the system does not say.
std::int64_t ResidentBytes();

class HeadlessRide {
public:
    explicit HeadlessRide(const RideSetup& setup);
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
    /// Points the content folder at a copy whose game scene is edited.
    void UseEditedScene(const std::function<void(nlohmann::json&)>& edit);

    testsupport::PrivateTempDir folder_{"moodslope-ride"};
    std::optional<std::filesystem::path> previousAssets_;
    std::unique_ptr<engine::Runtime> runtime_;
    float frameTime_;
    double simulated_ = 0.0;
    int maxActive_ = 0;
    int maxPooled_ = 0;
};

}  // namespace moodslope::scenarios
