/*
 * Subscribes once to the completion event, as soon as Update finds the challenge controller, and
 * charges the rider's boost directly in the handler.
 */
#include "game/challenges/ChallengeBoostRewardController.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/challenges/ChallengeController.h"
#include "game/player/PlayerChallengeBoostController.h"
#include "game/player/PlayerCharacterController.h"

MOODSLOPE_COMPONENT(ChallengeBoostRewardController)

void ChallengeBoostRewardController::Update() {
    if (controller_ || !ChallengeController::exists()) return;
    controller_ = ChallengeController::instance();
    completed_ = controller_->onChallengeCompleted.Listen([this](Challenge* c) { OnCompleted(c); });
}

void ChallengeBoostRewardController::OnCompleted(Challenge*) {
    const ChallengeController* c = controller_.Get();
    PlayerCharacterController* rider = c ? c->rider() : nullptr;
    PlayerChallengeBoostController* boost = rider ? rider->challengeBoost.Get() : nullptr;
    // Without a controller, rider or boost the completion is dropped and not counted, so
    // boostsCharged stays equal to the number of BecomeCharged calls made here.
    if (!boost) return;
    boost->BecomeCharged();
    ++boostsCharged;
}
