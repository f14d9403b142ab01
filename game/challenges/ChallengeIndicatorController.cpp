/*
 * Keeps a small progress display in step with the active challenge. The controller's events change
 * icon, text and colour and arm showTimer, while Update decides about visibility by combining that
 * timer with the challenge's own ShowIndicator. The text is also compared with the current
 * requirement in Update, since a requirement can move without an event.
 */
#include "game/challenges/ChallengeIndicatorController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/ChallengeText.h"
#include "modules/entities/Entity.h"

MOODSLOPE_COMPONENT(ChallengeIndicatorController)

void ChallengeIndicatorController::Reflect(engine::Reflector& r) {
    r.Field("challengeIcon", challengeIcon);
    r.Field("textProgress", textProgress);
    r.Field("indicatorEntity", indicatorEntity);
    r.Field("maxPostCompletionTime", maxPostCompletionTime);
    r.Field("colorIncrease", colorIncrease);
    r.Field("colorDecrease", colorDecrease);
}

void ChallengeIndicatorController::Awake() {
    Listen();
}

void ChallengeIndicatorController::Listen() {
    // The set controller_ is what stops the repeated calls from Update from adding the three
    // subscriptions again.
    if (controller_ || !ChallengeController::exists()) return;
    controller_ = ChallengeController::instance();
    subscriptions_.push_back(
        controller_->onChallengeStart.Listen(this, &ChallengeIndicatorController::OnChallengeStart));
    subscriptions_.push_back(
        controller_->onChallengeProgress.Listen(this, &ChallengeIndicatorController::OnChallengeProgress));
    subscriptions_.push_back(
        controller_->onChallengeCompleted.Listen(this, &ChallengeIndicatorController::OnChallengeCompleted));
}

void ChallengeIndicatorController::SetColor(const engine::Color& color) {
    if (engine::UiImage* icon = challengeIcon.Get()) icon->color = color;
    if (engine::Text* text = textProgress.Get()) text->color = color;
}

void ChallengeIndicatorController::SetText(Challenge& challenge, bool started) {
    // Remembered together with the text, so that Update can tell when the requirement on screen is
    // out of date.
    shownRequired_ = challenge.required();
    if (engine::Text* text = textProgress.Get()) text->SetText(ChallengeText::Progress(challenge, started));
}

void ChallengeIndicatorController::OnChallengeStart(Challenge* challenge) {
    if (!challenge) return;
    if (engine::UiImage* icon = challengeIcon.Get()) icon->sprite = challenge->challengeIcon;
    SetText(*challenge, false);
}

void ChallengeIndicatorController::OnChallengeProgress(Challenge* challenge, float delta) {
    if (!challenge) return;
    SetText(*challenge, true);
    // Each further change of progress starts the time again, so the indicator stays up while
    // changes keep coming. Challenges that do not use this time rely on ShowIndicator alone.
    if (challenge->showIndicatorTime.inUse) showTimer.Run(challenge->showIndicatorTime.value());
    // A delta of 0 takes the increase colour.
    SetColor(delta >= 0.0f ? colorIncrease : colorDecrease);
}

void ChallengeIndicatorController::OnChallengeCompleted(Challenge*) {
    // Only shortens the remaining time. With a maximum of 1 second, 3 seconds left become 1, while
    // 0.4 seconds left stay 0.4 and a stopped timer is not started.
    if (showTimer.timer > maxPostCompletionTime) showTimer.Run(maxPostCompletionTime);
}

void ChallengeIndicatorController::Update() {
    Listen();
    showTimer.Update(engine::Time::deltaTime());
    Challenge* active = controller_ ? controller_->activeChallenge : nullptr;
    // A requirement that moved without a change of progress is shown as it is now.
    if (active && active->isActive() && active->required() != shownRequired_) SetText(*active, true);
    // When a completion has cleared activeChallenge, the timer alone can keep the indicator up.
    wantsVisible_ = showTimer.isRunning() || (active && active->ShowIndicator());
    if (auto* entity = indicatorEntity.Get()) entity->SetVisibility(wantsVisible_, false);
}
