#include "game/challenges/PlayStatistics.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeBoostParticleSpawner.h"
#include "game/challenges/ChallengeController.h"
#include "game/pickups/PickupController.h"
#include "game/player/CoatingController.h"
#include "game/ride/RideBests.h"

MOODSLOPE_COMPONENT(PlayStatistics)

void PlayStatistics::Awake() {
    pickup_ = PickupController::onPickup.Listen([this] { ++totals.pickups; });
    spawned_ = PickupController::onPickupSpawned.Listen([this] { ++totals.pickupsSpawned; });
    engine::Ref<PlayStatistics> self(this);
    engine::RunStats::SetProvider("play", [self] {
        nlohmann::ordered_json completed = nlohmann::ordered_json::object();
        if (self)
            for (const auto& [kind, count] : self->totals.completed) completed[kind] = count;
        const auto* boosts = self ? engine::FindObjectOfType<ChallengeBoostParticleSpawner>() : nullptr;
        return nlohmann::ordered_json{
            {"pickups", self ? self->totals.pickups : 0},
            {"pickupsSpawned", self ? self->totals.pickupsSpawned : 0},
            {"challenges",
             {{"started", self ? self->totals.challengesStarted : 0}, {"completed", completed}}},
            {"boostsCharged", boosts ? boosts->boostsCharged : 0},
            {"coats", CoatingController::coatsStarted}};
    });
}

void PlayStatistics::Update() {
    if (controller_ || !ChallengeController::exists()) return;
    controller_ = ChallengeController::instance();
    subscriptions_.push_back(
        controller_->onChallengeStart.Listen([this](Challenge*) { ++totals.challengesStarted; }));
    subscriptions_.push_back(controller_->onChallengeCompleted.Listen([this](Challenge* c) {
        if (c) ++totals.completed[c->kindName()];
        // Challenges completed in a run are one of the player's bests.
        if (!bests_) bests_ = engine::FindObjectOfType<RideBestsController>();
        if (RideBestsController* bests = bests_.Get()) bests->SetRunChallenges(completedInRun());
    }));
}

int PlayStatistics::completedInRun() const {
    int sum = 0;
    for (const auto& [kind, count] : totals.completed) sum += count;
    return sum;
}
