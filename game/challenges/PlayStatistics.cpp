/*
 * Gathers a ride's play figures from events and offers them to the run statistics as one JSON
 * object. Pickup events are static and can be subscribed to in Awake, while the challenge events
 * belong to a controller instance, so Update keeps looking until one exists. A challenge's start
 * stamps the time that its completion subtracts. The JSON is put together when the provider runs,
 * so it shows the totals of that moment.
 */
#include "game/challenges/PlayStatistics.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeBoostParticleSpawner.h"
#include "game/challenges/ChallengeController.h"
#include "game/pickups/PickupController.h"
#include "game/player/CoatingController.h"
#include "game/ride/RideBests.h"

#include <cmath>

MOODSLOPE_COMPONENT(PlayStatistics)

void PlayStatistics::Awake() {
    pickup_ = PickupController::onPickup.Listen([this] { ++totals.pickups; });
    spawned_ = PickupController::onPickupSpawned.Listen([this] { ++totals.pickupsSpawned; });
    // The provider captures a Ref and tests it before each use. With the component gone its totals
    // read zero or empty, while the static coat count is still reported.
    engine::Ref<PlayStatistics> self(this);
    engine::RunStats::SetProvider("play", [self] {
        nlohmann::ordered_json completed = nlohmann::ordered_json::object();
        nlohmann::ordered_json seconds = nlohmann::ordered_json::object();
        if (self) {
            for (const auto& [kind, count] : self->totals.completed) completed[kind] = count;
            for (const auto& [kind, times] : self->totals.secondsToComplete) {
                // The assignment yields the stored array itself, so the pushes below fill it in
                // place. A time of 12.34 is written as 12.3.
                nlohmann::ordered_json& list = seconds[kind] = nlohmann::ordered_json::array();
                // Tenths of a second: enough to read pacing, short in a long run's file.
                for (double t : times) list.push_back(std::round(t * 10.0) / 10.0);
            }
        }
        const auto* boosts = self ? engine::FindObjectOfType<ChallengeBoostParticleSpawner>() : nullptr;
        const auto* bests = self ? engine::FindObjectOfType<RideBestsController>() : nullptr;
        return nlohmann::ordered_json{
            {"pickups", self ? self->totals.pickups : 0},
            {"pickupsSpawned", self ? self->totals.pickupsSpawned : 0},
            {"challenges",
             {{"started", self ? self->totals.challengesStarted : 0},
              {"completed", completed},
              {"secondsToComplete", seconds}}},
            {"boostsCharged", boosts ? boosts->boostsCharged : 0},
            {"coats", CoatingController::coatsStarted},
            {"bests", bests ? bests->StatsJson() : nlohmann::ordered_json::object()}};
    });
}

void PlayStatistics::Update() {
    if (controller_ || !ChallengeController::exists()) return;
    controller_ = ChallengeController::instance();
    subscriptions_.push_back(controller_->onChallengeStart.Listen([this](Challenge*) {
        ++totals.challengesStarted;
        // Each start overwrites the last, so a completion is timed from the latest one: started at
        // 12.0 and completed at 47.5 gives 35.5.
        startedAt_ = engine::Time::time();
    }));
    subscriptions_.push_back(controller_->onChallengeCompleted.Listen([this](Challenge* c) {
        if (c) {
            ++totals.completed[c->kindName()];
            totals.secondsToComplete[c->kindName()].push_back(engine::Time::time() - startedAt_);
        }
        // Challenges completed in a run are one of the player's bests.
        if (!bests_) bests_ = engine::FindObjectOfType<RideBestsController>();
        // Must come after the count is raised above, so that the sum passed on includes this
        // completion.
        if (RideBestsController* bests = bests_.Get()) bests->SetRunChallenges(completedInRun());
    }));
}

// Summed afresh from the counts by kind, so there is no second counter to keep in step: two
// "airTime" and one "jumps" give 3.
int PlayStatistics::completedInRun() const {
    int sum = 0;
    for (const auto& [kind, count] : totals.completed) sum += count;
    return sum;
}
