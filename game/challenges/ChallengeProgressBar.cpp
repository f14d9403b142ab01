#include "game/challenges/ChallengeProgressBar.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/UiImage.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeController.h"
#include "modules/utilitycollection/WispUtility.h"

#include <algorithm>

MOODSLOPE_COMPONENT(ChallengeProgressBar)

void ChallengeProgressBar::Reflect(engine::Reflector& r) {
    r.Field("fill", fill);
    r.Field("speed", speed);
}

void ChallengeProgressBar::Awake() {
    Listen();
}

void ChallengeProgressBar::Listen() {
    if (controller_ || !ChallengeController::exists()) return;
    controller_ = ChallengeController::instance();
    subscriptions_.push_back(controller_->onChallengeStart.Listen([this](Challenge*) {
        target = 0.0f;
        if (engine::UiImage* image = fill.Get()) image->fillAmount = 0.0f;
    }));
    subscriptions_.push_back(
        controller_->onChallengeProgress.Listen([this](Challenge* c, float) { Show(c); }));
    subscriptions_.push_back(controller_->onChallengeCompleted.Listen([this](Challenge*) { target = 1.0f; }));
}

void ChallengeProgressBar::Show(Challenge* challenge) {
    if (!challenge || challenge->requiredProgress <= 0.0f) return;
    // A height may go below the ground level of its jump: an empty bar, never a negative one.
    target = std::clamp(challenge->progress() / challenge->requiredProgress, 0.0f, 1.0f);
}

void ChallengeProgressBar::Update() {
    Listen();
    engine::UiImage* image = fill.Get();
    if (!image || image->fillAmount == target) return;
    image->fillAmount = speed.Move(image->fillAmount, target,
                                   WispModules::UtilityCollection::WispUtility::interfaceDeltaTime());
}
