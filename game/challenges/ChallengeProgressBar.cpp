/*
 * Drives a value bar from the challenge controller's events: a start empties it, progress moves
 * its target, and completion fills it. Awake and Update both try to subscribe, because the
 * controller may not exist yet when this component wakes.
 */
#include "game/challenges/ChallengeProgressBar.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeController.h"
#include "modules/screencontrol/ValueBar.h"

#include <algorithm>

MOODSLOPE_COMPONENT(ChallengeProgressBar)

void ChallengeProgressBar::Reflect(engine::Reflector& r) {
    r.Field("bar", bar);
}

void ChallengeProgressBar::Awake() {
    Listen();
}

void ChallengeProgressBar::Update() {
    Listen();
}

void ChallengeProgressBar::Listen() {
    // Once controller_ is held, the call made each frame ends here, so the handlers are not added
    // twice.
    if (controller_ || !ChallengeController::exists()) return;
    controller_ = ChallengeController::instance();
    subscriptions_.push_back(controller_->onChallengeStart.Listen([this](Challenge*) {
        if (auto* b = bar.Get()) b->Reset(0.0f);
    }));
    subscriptions_.push_back(
        controller_->onChallengeProgress.Listen([this](Challenge* c, float) { Show(c); }));
    subscriptions_.push_back(controller_->onChallengeCompleted.Listen([this](Challenge*) {
        if (auto* b = bar.Get()) b->SetTargetPercentage(1.0f);
    }));
}

void ChallengeProgressBar::Show(Challenge* challenge) {
    auto* b = bar.Get();
    const float required = challenge ? challenge->required() : 0.0f;
    // Without a positive requirement there is no fraction to show, so the bar keeps its last
    // target. Progress 15 of 60 gives 0.25, and 75 of 60 is held at 1.
    if (!b || !challenge || required <= 0.0f) return;
    // A height may go below the ground level of its jump: an empty bar, never a negative one.
    b->SetTargetPercentage(std::clamp(challenge->progress() / required, 0.0f, 1.0f));
}
