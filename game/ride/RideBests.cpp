/*
 * Carries four stored bests through a run and raises them as the ride goes. Start reads them from
 * the settings into two copies: atStart_ stays as read, while stored_ rises with what is saved. On
 * a physics step SaveIfBeaten takes the run's figures from RideStatistics and hands them to Raise,
 * the one place where a beat is decided. current and beaten call Raise on copies, so asking for a
 * report changes nothing. Until the game controller says the run has started, Run gives zeros,
 * which beat nothing.
 */
#include "game/ride/RideBests.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/flow/GameController.h"
#include "game/ride/RideStatistics.h"

#include <algorithm>
#include <cmath>

#include <fmt/ranges.h>

MOODSLOPE_COMPONENT(RideBestsController)

namespace {

constexpr const char* kDistanceKey = "bestDistance";
constexpr const char* kHeightKey = "bestHeight";
constexpr const char* kSpeedKey = "bestSpeed";
constexpr const char* kChallengesKey = "bestChallenges";
// A run that keeps beating its distance would otherwise save every step.
constexpr std::chrono::seconds kSaveEvery{1};

float Stored(const engine::Settings& settings, const char* key) {
    const float value = settings.GetFloat(key, 0.0f);
    // NaN and infinity read as 0: no later run could compare greater than either, so such a best
    // could never be raised.
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

RideBests RideBests::Read(const engine::Settings& settings) {
    const int challenges = settings.GetInt(kChallengesKey, 0);
    // Filled by position: height and speed are both floats, so swapping those fields in RideBests
    // would still compile and mix them up.
    return {Stored(settings, kDistanceKey), Stored(settings, kHeightKey), Stored(settings, kSpeedKey),
            challenges > 0 ? challenges : 0};
}

void RideBests::Write(engine::Settings& settings) const {
    settings.SetFloat(kDistanceKey, static_cast<float>(distance));
    settings.SetFloat(kHeightKey, height);
    settings.SetFloat(kSpeedKey, speed);
    settings.SetInt(kChallengesKey, challenges);
}

std::vector<std::string> RideBests::Raise(const RideBests& run) {
    std::vector<std::string> raised;
    // Distances are stored as floats: only a beat the file can tell apart counts.
    if (static_cast<float>(run.distance) > static_cast<float>(distance)) {
        // Kept rounded to float, so it equals what Write stores. Near 20000 floats lie about 0.002
        // apart: a run of 20000.0005 against a best of 20000 rounds to the same value and is no
        // beat.
        distance = static_cast<float>(run.distance);
        raised.push_back("distance");
    }
    if (run.height > height) {
        height = run.height;
        raised.push_back("height");
    }
    if (run.speed > speed) {
        speed = run.speed;
        raised.push_back("speed");
    }
    if (run.challenges > challenges) {
        challenges = run.challenges;
        raised.push_back("challenges");
    }
    return raised;
}

void RideBestsController::Start() {
    statistics_ = GetComponent<RideStatistics>();
    if (!statistics_) engine::Log::Warning("RideBestsController: no RideStatistics beside it; no bests kept");
    atStart_ = stored_ = RideBests::Read(engine::Settings::Default());
    engine::Ref<RideBestsController> self(this);
    engine::RunStats::SetProvider(
        "bests", [self] { return self ? self->StatsJson() : nlohmann::ordered_json::object(); });
}

nlohmann::ordered_json RideBestsController::StatsJson() const {
    const RideBests now = current();
    return nlohmann::ordered_json{{"distance", now.distance},
                                  {"height", now.height},
                                  {"speed", now.speed},
                                  {"challenges", now.challenges},
                                  {"beaten", beaten()}};
}

RideBests RideBestsController::Run() const {
    const RideStatistics* statistics = statistics_.Get();
    if (!statistics || !runStarted_) return {};
    const RideTotals& t = statistics->totals;
    return {t.distance, t.maxHeight, t.maxSpeed, runChallenges_};
}

RideBests RideBestsController::current() const {
    RideBests now = stored_;
    now.Raise(Run());
    return now;
}

std::vector<std::string> RideBestsController::beaten() const {
    RideBests start = atStart_;
    // Measured against atStart_, since stored_ already holds this run's beats after a save and
    // would show none.
    return start.Raise(Run());
}

void RideBestsController::FixedUpdate() {
    // The rider drops onto the hill behind the start screen: that is not a run, and waiting
    // there must not store a "best run" of no distance. Once started, the run counts to its
    // end, also while the scene is torn down after the game controller.
    if (!runStarted_) runStarted_ = GameController::exists() && GameController::instance()->isStarted();
    SaveIfBeaten(false);
}

void RideBestsController::OnDestroy() {
    // Skips the once-a-second limit, so a beat from the last fraction of a second is stored too.
    SaveIfBeaten(true);
}

void RideBestsController::SaveIfBeaten(bool now) {
    if (!statistics_) return;
    const auto clock = std::chrono::steady_clock::now();
    // Must come before Raise: raising stored_ without writing it would make the next call see
    // nothing beaten, and the beat would not be saved.
    if (!now && clock - lastSave_ < kSaveEvery) return;
    const std::vector<std::string> raised = stored_.Raise(Run());
    if (raised.empty()) return;
    engine::Settings& settings = engine::Settings::Default();
    stored_.Write(settings);
    lastSave_ = clock;
    if (!settings.Save()) {
        engine::Log::Warning("The new bests could not be stored; they are kept for this run");
    } else if (!announced_) {
        announced_ = true;
        engine::Log::Info("A new best this run ({}), stored", fmt::join(raised, ", "));
    }
}
