#pragma once
// The player's bests over every run: longest distance of a run, greatest height above the ground
// level, highest speed, most challenges completed in a run. They live in the stored settings
// ("bestDistance", "bestHeight", "bestSpeed", "bestChallenges") and are written as soon as a run beats one
// (at most once a wall-clock second, and when the run ends), so a run killed at any moment keeps what it had
// beaten a second before; the settings file itself is replaced atomically.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace engine {
class Settings;
}
class RideStatistics;

/// Bests in world units: distance, height above the ground level, speed per second; and a
/// count of challenges completed in one run.
struct RideBests {
    double distance = 0.0;
    float height = 0.0f;
    float speed = 0.0f;
    int challenges = 0;

    /// What the settings hold (0 for a missing, negative or unreadable value).
    static RideBests Read(const engine::Settings& settings);
    /// Writes these values into `settings` (in memory; Save writes the file).
    void Write(engine::Settings& settings) const;
    /// Raises each best that `run` beats; the names of those beaten ("distance", "height",
    /// "speed", "challenges"), in that order.
    std::vector<std::string> Raise(const RideBests& run);
};

/// Beside RideStatistics in the game scene: keeps the stored bests up with the ride and reports
/// them under "bests" in --stats-json.
class RideBestsController final : public engine::Component {
public:
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// The bests as they stand now, this run included.
    RideBests current() const;
    /// Which bests this run has beaten so far (against the bests when it started).
    std::vector<std::string> beaten() const;
    /// The stored bests as they were when this run started.
    const RideBests& atStart() const { return atStart_; }
    /// This run's own figures.
    RideBests Run() const;
    /// The bests as --stats-json reports them: the four bests and the names of those beaten.
    nlohmann::ordered_json StatsJson() const;
    /// Challenges completed in this run so far (told by the challenges' statistics).
    void SetRunChallenges(int completed) { runChallenges_ = completed; }

private:
    void SaveIfBeaten(bool now);

    engine::Ref<RideStatistics> statistics_;
    RideBests atStart_;
    RideBests stored_;
    std::chrono::steady_clock::time_point lastSave_{};
    bool announced_ = false;
    int runChallenges_ = 0;
    /// Whether the player has started the run (latched: this outlives the flow at exit).
    bool runStarted_ = false;
};
