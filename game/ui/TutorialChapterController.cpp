#include "game/ui/TutorialChapterController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/flow/GameController.h"
#include "modules/entities/EntitySwitch.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenInteractable.h"

MOODSLOPE_COMPONENT(TutorialChapterController)

void TutorialChapterController::Setup() {
    if (auto* own = screen()) own->onHidden.Subscribe([this] { ResetChapters(); }, this);
    for (auto& b : buttonsContinue)
        if (auto* button = b.Get()) button->onInteractRelease.Subscribe([this] { OnContinueButton(); }, this);
    for (auto& b : buttonsReturn)
        if (auto* button = b.Get()) button->onInteractRelease.Subscribe([this] { OnReturnButton(); }, this);
}

void TutorialChapterController::OnDestroy() {
    if (auto* own = screen()) own->onHidden.UnsubscribeOwner(this);
    for (auto* list : {&buttonsContinue, &buttonsReturn})
        for (auto& b : *list)
            if (auto* button = b.Get()) button->onInteractRelease.UnsubscribeOwner(this);
}

void TutorialChapterController::ResetChapters() {
    step = 0;
    UpdateSwitches();
}

void TutorialChapterController::UpdateSwitches() {
    for (auto& s : chapterSwitches)
        if (auto* entitySwitch = s.Get()) entitySwitch->SetIndex(step, false);
}

void TutorialChapterController::OnContinueButton() {
    if (step >= totalSteps) return;
    ++step;
    if (step < totalSteps) {
        UpdateSwitches();
        return;
    }
    // The last chapter stays in view until the screen hides.
    const bool playing = GameController::exists() && GameController::instance()->isStarted();
    if (auto* next = (playing ? nextScreenDuringPlay : nextScreen).Get()) next->Open();
}

void TutorialChapterController::OnReturnButton() {
    if (step <= 0) return;
    --step;
    UpdateSwitches();
}

void TutorialChapterController::Reflect(engine::Reflector& r) {
    r.Field("buttonsContinue", buttonsContinue);
    r.Field("buttonsReturn", buttonsReturn);
    r.Field("chapterSwitches", chapterSwitches);
    r.Field("totalSteps", totalSteps);
    r.Field("nextScreen", nextScreen);
    r.Field("nextScreenDuringPlay", nextScreenDuringPlay);
}
