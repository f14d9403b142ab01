#include "game/ui/TutorialChapterController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/flow/GameController.h"
#include "modules/entities/EntitySwitch.h"
#include "modules/objecteffects/DirectionalEntity.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/screencontrol/SelectionController.h"

MOODSLOPE_COMPONENT(TutorialChapterController)

void TutorialChapterController::Setup() {
    if (auto* own = screen()) subscriptions_.push_back(own->onHidden.Listen([this] { ResetChapters(); }));
    for (auto& b : buttonsContinue)
        if (auto* button = b.Get())
            subscriptions_.push_back(button->onInteractRelease.Listen([this] { OnContinueButton(); }));
    for (auto& b : buttonsReturn)
        if (auto* button = b.Get())
            subscriptions_.push_back(button->onInteractRelease.Listen([this] { OnReturnButton(); }));
    if (auto* dots = chapterDots.Get())
        subscriptions_.push_back(dots->onItemSelected.Listen([this](int index) { OnDotSelected(index); }));
}

void TutorialChapterController::OnDotSelected(int index) {
    if (index == step || index < 0 || index >= totalSteps) return;
    const int direction = index > step ? kTowardTheLeft : kTowardTheRight;
    step = index;
    UpdateSwitches(direction);
}

void TutorialChapterController::ResetChapters() {
    step = 0;
    // The screen is out of view: its pages change without a transition, which would otherwise
    // wait on effects that do not tick until the screen shows again.
    for (auto& s : chapterSwitches)
        if (auto* entitySwitch = s.Get()) entitySwitch->SetIndex(step, true);
    if (auto* dots = chapterDots.Get()) dots->Select(step, true);
}

namespace {

WispModules::ObjectEffects::DirectionalEntity* DirectionalOf(WispModules::Entities::Entity* page) {
    return page ? page->gameObject().GetComponent<WispModules::ObjectEffects::DirectionalEntity>() : nullptr;
}

}  // namespace

void TutorialChapterController::UpdateSwitches(int direction) {
    for (auto& s : chapterSwitches) {
        auto* entitySwitch = s.Get();
        if (!entitySwitch) continue;
        auto& pages = entitySwitch->entities();
        if (step != entitySwitch->index && step >= 0 && step < static_cast<int>(pages.size())) {
            // Pages that know their side start first, so the switch's own plain start finds
            // them already on their way and leaves them be.
            if (auto* old = DirectionalOf(entitySwitch->focusEntity.Get()))
                old->StartDisappearingInDirection(direction);
            if (auto* next = DirectionalOf(pages[static_cast<std::size_t>(step)].Get()))
                next->StartAppearingInDirection(direction);
        }
        entitySwitch->SetIndex(step, false);
    }
    // The dots follow: one selected at most, so selecting this chapter's lets go of the last.
    if (auto* dots = chapterDots.Get()) dots->Select(step, false);
}

void TutorialChapterController::OnContinueButton() {
    if (step >= totalSteps) return;
    ++step;
    if (step < totalSteps) {
        UpdateSwitches(kTowardTheLeft);
        return;
    }
    // The last chapter stays in view until the screen hides.
    const bool playing = GameController::exists() && GameController::instance()->isStarted();
    if (auto* next = (playing ? nextScreenDuringPlay : nextScreen).Get()) next->Open();
}

void TutorialChapterController::OnReturnButton() {
    if (step <= 0) return;
    --step;
    UpdateSwitches(kTowardTheRight);
}

void TutorialChapterController::Reflect(engine::Reflector& r) {
    r.Field("buttonsContinue", buttonsContinue);
    r.Field("buttonsReturn", buttonsReturn);
    r.Field("chapterSwitches", chapterSwitches);
    r.Field("totalSteps", totalSteps);
    r.Field("nextScreen", nextScreen);
    r.Field("nextScreenDuringPlay", nextScreenDuringPlay);
    r.Field("chapterDots", chapterDots);
}
