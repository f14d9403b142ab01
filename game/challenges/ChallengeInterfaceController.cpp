/*
 * Stages a challenge on its panel in reaction to the controller's start, progress and completion
 * events. The start and completion handlers apply the first step at once and leave the later ones
 * to timer callbacks: moving the text aside, hiding the panel and returning to normal speed.
 * Update drives these timers on interface time, because the handlers slow the game through this
 * panel's own time scale factor. That factor is made in Awake and must be removed in OnDestroy.
 */
#include "game/challenges/ChallengeInterfaceController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/challenges/Challenge.h"
#include "game/challenges/ChallengeController.h"
#include "game/challenges/ChallengeText.h"
#include "modules/dynamicvariables/ModeRelocator.h"
#include "modules/entities/Entity.h"
#include "modules/objecteffects/BehaviourEffectExtensionMethods.h"
#include "modules/timecontrol/TimeMorpher.h"
#include "modules/utilitycollection/WispUtility.h"

#include <cmath>

MOODSLOPE_COMPONENT(ChallengeInterfaceController)

namespace Effects = WispModules::ObjectEffects::BehaviourEffectExtensionMethods;
using WispModules::TimeControl::TimeMorpher;

void ChallengeInterfaceController::Reflect(engine::Reflector& r) {
    r.Field("textChallengeDescription", textChallengeDescription);
    r.Field("entityChallenge", entityChallenge);
    r.Field("entityCheckbox", entityCheckbox);
    r.Field("textRelocator", textRelocator);
    r.Field("presentTime", presentTime);
    r.Field("presentTimeScale", presentTimeScale);
    r.Field("completeTime", completeTime);
    r.Field("completeTimeScale", completeTimeScale);
    r.Field("presentEffectDelay", presentEffectDelay);
    r.Field("completeDelay", completeDelay);
}

void ChallengeInterfaceController::Awake() {
    // Made before Listen, so the factor is in place by the time an event can arrive.
    timeScaleChallenge = TimeMorpher::AddTimeScale();
    Listen();
}

void ChallengeInterfaceController::OnDestroy() {
    // The time control outlives the scene: a slow motion must not outlive the panel.
    if (timeScaleChallenge) timeScaleChallenge->Destroy();
    // Callbacks test this pointer before using it, so dropping it turns their time scale steps
    // into no-ops.
    timeScaleChallenge.reset();
}

void ChallengeInterfaceController::Listen() {
    // The controller is a scene singleton that may wake after this panel.
    if (controller_ || !ChallengeController::exists()) return;
    controller_ = ChallengeController::instance();
    subscriptions_.push_back(
        controller_->onChallengeStart.Listen(this, &ChallengeInterfaceController::OnChallengeStart));
    subscriptions_.push_back(
        controller_->onChallengeProgress.Listen(this, &ChallengeInterfaceController::OnChallengeProgress));
    subscriptions_.push_back(
        controller_->onChallengeCompleted.Listen(this, &ChallengeInterfaceController::OnChallengeCompleted));
}

void ChallengeInterfaceController::SetText(Challenge& challenge, bool withProgress) {
    // Stored whenever the text is written; Update rewrites the text once the challenge's
    // requirement differs from it.
    shownRequired_ = challenge.required();
    if (engine::Text* text = textChallengeDescription.Get())
        text->SetText(ChallengeText::Description(challenge, withProgress));
}

void ChallengeInterfaceController::FireOnPanel(const char* eventName, float multiplier) {
    Effects::FireEffect(*this, eventName, multiplier);
    // The panel entity may sit on this very object. Comparing the game objects keeps the effect
    // from firing twice there.
    if (WispModules::Entities::Entity* panel = entityChallenge.Get())
        if (&panel->gameObject() != &gameObject()) Effects::FireEffect(*panel, eventName, multiplier);
}

void ChallengeInterfaceController::OnChallengeStart(Challenge* challenge) {
    if (!challenge) return;
    SetText(*challenge, false);
    if (auto* relocator = textRelocator.Get()) relocator->MoveToMode(0);
    if (auto* panel = entityChallenge.Get()) panel->SetVisibility(true, false);
    // A checkbox shown for the previous completion may still be visible, so it goes without a
    // transition before the new challenge is read.
    if (auto* checkbox = entityCheckbox.Get()) checkbox->HideInstantly();
    // End of the presentation: the text moves aside and the game returns to full speed.
    presentTime.Run([this] {
        if (auto* relocator = textRelocator.Get()) relocator->mode.SetValue(1);
        if (timeScaleChallenge) timeScaleChallenge->target = 1.0f;
        Effects::FireEffect(*this, "ET-Set");
    });
    if (timeScaleChallenge) timeScaleChallenge->target = presentTimeScale;
    // A start during a completion's celebration takes over: the panel stays.
    completeDelay.Stop();
    // Left running, its callback would set the time scale target back to 1 in the middle of the
    // new presentation.
    completeTime.Stop();
    // Progress is measured from 0 again; a value kept from the last challenge would hold back the
    // first increase effects.
    lastIncreaseValue = 0.0f;
    Effects::FireEffect(*this, "ET-Selected");
    presentEffectDelay.Run([this] { Effects::FireEffect(*this, "ET-Play"); });
}

void ChallengeInterfaceController::OnChallengeProgress(Challenge* challenge, float delta) {
    if (!challenge) return;
    SetText(*challenge, true);
    const float progress = challenge->progress();
    // One increase effect per step of the shown number: a unit for 0 decimals, a tenth for 1.
    const float shownStep = 1.0f / std::pow(10.0f, static_cast<float>(challenge->decimals));
    // lastIncreaseValue moves up only when an effect fires, so small gains add up. With 1 decimal
    // the step is 0.1: from 2.0, a progress of 2.05 stays quiet and 2.15 fires.
    if (delta > 0.0f && progress - lastIncreaseValue >= shownStep) {
        lastIncreaseValue = progress;
        const float required = challenge->required();
        // The effect grows with the share completed. A power range of 0.5 at 3 of 6 gives 0.5 *
        // 0.5 + 1 = 1.25; a requirement of 0 gives 1 instead of dividing by zero.
        const float multiplier =
            challenge->increaseEffectPowerRange * (required != 0.0f ? progress / required : 0.0f) + 1.0f;
        FireOnPanel(challenge->lightIncreaseEffects ? "ET-Notify" : "ET-Increase", multiplier);
    } else if (delta < 0.0f) {
        // Follows the decline, so a recovery fires effects again from the lower value. After a
        // fall from 5 to 2, reaching 3 counts as a full step with 0 decimals.
        lastIncreaseValue = progress;
        // A decline shows once, on the first decrease after an increase.
        if (lastWasIncrease && !challenge->noDecreaseEffects) FireOnPanel("ET-Decrease", 1.0f);
    }
    // Set on every change, even one too small for an effect. A delta of 0 clears it, and a
    // decrease right after that fires nothing.
    lastWasIncrease = delta > 0.0f;
}

void ChallengeInterfaceController::OnChallengeCompleted(Challenge*) {
    Effects::FireEffect(*this, "ET-Success");
    if (auto* checkbox = entityCheckbox.Get()) checkbox->SetVisibility(true, false);
    // The panel stays up with its checkbox until this delay ends. OnChallengeStart stops the
    // timer, so a new challenge does not lose its panel to this callback.
    completeDelay.Run([this] {
        if (auto* panel = entityChallenge.Get()) panel->SetVisibility(false, false);
        Effects::FireEffect(*this, "ET-Stop");
    });
    if (timeScaleChallenge) timeScaleChallenge->target = completeTimeScale;
    // Separate from completeDelay, so the slow motion and the panel can end at different times.
    completeTime.Run([this] {
        if (timeScaleChallenge) timeScaleChallenge->target = 1.0f;
    });
}

void ChallengeInterfaceController::Update() {
    Listen();
    if (firstFrame_) {
        firstFrame_ = false;
        // Fired once, on the first update. It is the event that also ends a celebration, so the
        // effects start out as a finished challenge leaves them.
        Effects::FireEffect(*this, "ET-Stop");
    }
    // Real time: the presentation keeps its authored length while the game is slowed.
    const float dt = WispModules::UtilityCollection::WispUtility::interfaceDeltaTime();
    presentTime.Update(dt);
    presentEffectDelay.Update(dt);
    completeDelay.Update(dt);
    completeTime.Update(dt);
    // The weather and the running time move a requirement between progress changes too (a
    // height asked for while the rider is on the ground): the text follows it.
    if (Challenge* running = controller_ ? controller_->activeChallenge : nullptr;
        running && running->isActive() && running->required() != shownRequired_)
        SetText(*running, true);
}
