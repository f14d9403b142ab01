#pragma once
// The play figures of a ride for --stats-json, under "play": pickups collected and laid,
// challenges started and completed by kind with the time each took, boosts charged by the
// reward particles, coats and the player's bests.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <map>
#include <string>
#include <vector>

class ChallengeController;
class RideBestsController;

struct PlayTotals {
    int pickups = 0;
    int pickupsSpawned = 0;
    int challengesStarted = 0;
    /// Completions by kind name ("airTime", "distance", ...).
    std::map<std::string, int> completed;
    /// Game seconds from each completed challenge's start to its completion, by kind name, in
    /// the order they were completed: how long a challenge keeps the player busy.
    std::map<std::string, std::vector<double>> secondsToComplete;
};

class PlayStatistics final : public engine::Component {
public:
    PlayTotals totals;
    /// Challenges completed in this run, every kind together.
    int completedInRun() const;

    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription pickup_;
    engine::Subscription spawned_;
    engine::Ref<ChallengeController> controller_;
    engine::Ref<RideBestsController> bests_;
    double startedAt_ = 0.0;
};
