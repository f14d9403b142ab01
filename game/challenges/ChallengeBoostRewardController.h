#pragma once
// Charges the rider's challenge boost when a challenge is completed. Until the boost particles
// that fly to the rider exist, the charge is given at once on completion.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class Challenge;
class ChallengeController;

class ChallengeBoostRewardController final : public engine::Component {
public:
    /// Completions that charged the boost in this scene.
    int boostsCharged = 0;

    void Update() override;

private:
    engine::Subscription completed_;
    void OnCompleted(Challenge* challenge);

    engine::Ref<ChallengeController> controller_;
};
