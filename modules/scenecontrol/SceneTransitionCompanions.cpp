/*
 * Shows and sounds a running scene change. The classes find the transition controller through the
 * same helper and read the current transition from it. The progress bar and the volume fade
 * combine two sources: controller events mark where a phase starts or ends, and LateUpdate moves
 * the value in between. The name text is filled once, and the mixer parameters are switched by
 * events alone. Subscriptions are made in Awake because the controller raises its first event from
 * Start, and the subscribers drop them in OnDestroy by passing themselves as owner.
 */
#include "modules/scenecontrol/SceneTransitionCompanions.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "modules/scenecontrol/SceneAsset.h"
#include "modules/scenecontrol/SceneTransition.h"
#include "modules/scenecontrol/SceneTransitionController.h"
#include "modules/screencontrol/ValueBar.h"
#include "modules/soundcontrol/SoundMixerParameter.h"
#include "modules/utilitycollection/SoundExtensionMethods.h"
#include "modules/utilitycollection/WispUtility.h"

#include <cmath>

MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneProgressBar, "SceneProgressBar")
MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneNameText, "SceneNameText")
MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneTransitionVolumeController,
                          "SceneTransitionVolumeController")
MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneTransitionMixerParameterController,
                          "SceneTransitionMixerParameterController")

namespace WispModules::SceneControl {

SceneTransitionController* FindTransitionController(engine::Component& self,
                                                    engine::Ref<SceneTransitionController>& known) {
    // A found controller is kept and returned without another search. A miss is not remembered, so
    // the next call searches the parents again.
    if (!known) known = self.GetComponentInParent<SceneTransitionController>(true);
    return known.Get();
}

// --- progress bar --------------------------------------------------------------------------

void SceneProgressBar::Awake() {
    // Must come before the first Redraw, which overwrites the x scale. Read any later, the full
    // width would be the already shrunk one, 0 at zero progress.
    if (engine::Transform* bar = barTransform.Get()) fullWidth_ = bar->localScale().x;
    if (SceneTransitionController* c = FindTransitionController(*this, controller_))
        c->onPreviousCloseStart.Subscribe(
            [this] {
                // Both values are reset together, so the bar drops to empty at once instead of
                // easing back from where it stood.
                targetProgress = visibleProgress = 0.0f;
                Redraw();
            },
            this);
    Redraw();
}

void SceneProgressBar::OnDestroy() {
    // Uses the kept reference without searching, as only a controller found earlier can hold a
    // subscription. The handler captures this object, so it must not outlive it.
    if (SceneTransitionController* c = controller_.Get()) c->onPreviousCloseStart.UnsubscribeOwner(this);
}

void SceneProgressBar::LateUpdate() {
    // A missing controller is treated like an ended transition: the target becomes 1 and the bar
    // fills.
    const SceneTransitionController* c = FindTransitionController(*this, controller_);
    const SceneTransition* t = c ? c->transition() : nullptr;
    // Once the transition has ended the bar stays full while the curtain opens.
    targetProgress = t ? t->progress() : 1.0f;
    // Once the eased value has landed on the target, the frame ends here and the label text is not
    // built again.
    if (targetProgress == visibleProgress) return;
    // On interface time, like the curtain: the next scene may start with its world stopped
    // (the start screen), and the bar must still fill while the curtain opens.
    visibleProgress = progressBarSpeed.Move(visibleProgress, targetProgress,
                                            UtilityCollection::WispUtility::interfaceDeltaTime());
    Redraw();
}

// Each display is optional, and those that are set all show the same visibleProgress.
void SceneProgressBar::Redraw() {
    if (ScreenControl::ValueBar* bar = valueBar.Get()) {
        // This bar eases the progress itself: the value bar shows it where it is, at rest.
        bar->SetTargetPercentage(visibleProgress);
        bar->SetPercentage(visibleProgress);
    }
    if (engine::Transform* bar = barTransform.Get()) {
        engine::Vector3 scale = bar->localScale();
        // Scales from the stored full width, not from the current scale, so repeated calls do not
        // compound. A full width of 2 at progress 0.25 gives 0.5.
        scale.x = fullWidth_ * visibleProgress;
        bar->SetLocalScale(scale);
    }
    // The cast cuts the fraction off instead of rounding: 0.999 shows as 99%, so the label does
    // not claim 100% early.
    if (engine::TextMesh* label = textProcent.Get())
        label->text = std::to_string(static_cast<int>(visibleProgress * 100.0f)) + "%";
}

// Only references and settings are listed. The two progress values and the full width are running
// state that Awake and LateUpdate work out.
void SceneProgressBar::Reflect(engine::Reflector& r) {
    r.Field("valueBar", valueBar);
    r.Field("barTransform", barTransform);
    r.Field("textProcent", textProcent);
    r.Field("progressBarSpeed", progressBarSpeed);
}

// --- name ----------------------------------------------------------------------------------

void SceneNameText::Awake() {
    // A local reference is enough, because the name is read once here and not followed afterwards.
    engine::Ref<SceneTransitionController> known;
    const SceneTransitionController* c = FindTransitionController(*this, known);
    const SceneTransition* t = c ? c->transition() : nullptr;
    // Without a controller, transition or scene asset the name is empty, and the labels show
    // preText directly followed by postText.
    const std::string name = t && t->sceneAsset ? t->sceneAsset->friendlyName() : std::string();
    if (engine::TextMesh* label = text.Get()) label->text = preText + name + postText;
    if (engine::Text* label = interfaceText.Get()) label->SetText(preText + name + postText);
}

void SceneNameText::Reflect(engine::Reflector& r) {
    r.Field("text", text);
    r.Field("interfaceText", interfaceText);
    r.Field("preText", preText);
    r.Field("postText", postText);
}

// --- volume fades --------------------------------------------------------------------------

namespace {
// A curve without keys counts as 1, so the event handlers can ask for a value without checking the
// curve first.
float FirstValue(const engine::AnimationCurve& c) {
    return c.keys.empty() ? 1.0f : c.keys.front().value;
}
float LastValue(const engine::AnimationCurve& c) {
    return c.keys.empty() ? 1.0f : c.keys.back().value;
}
}  // namespace

void SceneTransitionVolumeController::Awake() {
    time = 0.0f;
    // No ordinary volume equals -1, so the first one passes the comparison in SetVolume, even when
    // it is 0.
    last = -1.0f;
    SceneTransitionController* c = FindTransitionController(*this, controller_);
    // LateUpdate does not repeat the search, so without a controller here this component leaves
    // the mixer alone for its whole life.
    if (!c) return;
    c->onPreviousCloseStart.Subscribe(
        [this] {
            // The clock restarts with the phase, because the curves are read in seconds since the
            // phase began.
            time = 0.0f;
            SetVolume(FirstValue(volumeOverTimeDuringClose));
        },
        this);
    // The end of the close sets the last key's value outright, since the curtain and the curve can
    // differ in length. If the curtain closes after 0.4 s and the curve reaches 0 only at 0.5 s,
    // the volume is still brought to 0 here.
    c->onPreviousCloseComplete.Subscribe(
        [this] {
            time = 0.0f;
            SetVolume(LastValue(volumeOverTimeDuringClose));
        },
        this);
    c->onNextOpenStart.Subscribe(
        [this] {
            time = 0.0f;
            SetVolume(FirstValue(volumeOverTimeDuringOpen));
        },
        this);
    // The controller destroys its object right after raising this event, so the opening curve's
    // last key is the level this component leaves behind.
    c->onNextOpenComplete.Subscribe(
        [this] {
            time = 0.0f;
            SetVolume(LastValue(volumeOverTimeDuringOpen));
        },
        this);
}

void SceneTransitionVolumeController::OnDestroy() {
    if (SceneTransitionController* c = controller_.Get()) {
        c->onPreviousCloseStart.UnsubscribeOwner(this);
        c->onPreviousCloseComplete.UnsubscribeOwner(this);
        c->onNextOpenStart.UnsubscribeOwner(this);
        c->onNextOpenComplete.UnsubscribeOwner(this);
    }
}

void SceneTransitionVolumeController::LateUpdate() {
    // Real time: the new scene may start with its world stopped (behind the start screen),
    // and its sound must still fade in.
    time += UtilityCollection::WispUtility::interfaceDeltaTime();
    const SceneTransitionController* c = controller_.Get();
    const SceneTransition* t = c ? c->transition() : nullptr;
    // With no transition there is no phase to follow, and the volume stays as last set.
    if (!t) return;
    // In states other than closing and opening no curve is read, so the volume holds while the
    // scenes are swapped.
    if (t->state == SceneTransitionState::closing) SetVolume(volumeOverTimeDuringClose.Evaluate(time));
    if (t->state == SceneTransitionState::opening) SetVolume(volumeOverTimeDuringOpen.Evaluate(time));
}

void SceneTransitionVolumeController::SetVolume(float volume) {
    // An unchanged volume is not sent to the mixer again. The finite check is needed as well: NaN
    // compares unequal to everything, so it would pass the first test every frame.
    if (volume == last || !std::isfinite(volume)) return;
    last = volume;
    if (!audioMixer) return;
    // Every named parameter gets the same volume; with an empty list nothing is set.
    for (const std::string& name : volumeModifiers)
        UtilityCollection::SoundExtensionMethods::SetVolumeParameter(*audioMixer, name, volume);
}

// The clock and the last volume are left out, since Awake resets both.
void SceneTransitionVolumeController::Reflect(engine::Reflector& r) {
    r.Field("audioMixer", audioMixer);
    r.Field("volumeModifiers", volumeModifiers);
    r.Field("volumeOverTimeDuringClose", volumeOverTimeDuringClose);
    r.Field("volumeOverTimeDuringOpen", volumeOverTimeDuringOpen);
}

// --- mixer parameters ----------------------------------------------------------------------

void SceneTransitionMixerParameterController::Awake() {
    SceneTransitionController* c = FindTransitionController(*this, controller_);
    if (!c) return;
    // Parameters go to 0 as the close begins and back to 1 as the open begins. The two complete
    // events are not used, as no curve is followed here.
    c->onPreviousCloseStart.Subscribe([this] { SetAll(0.0f); }, this);
    c->onNextOpenStart.Subscribe([this] { SetAll(1.0f); }, this);
}

void SceneTransitionMixerParameterController::OnDestroy() {
    if (SceneTransitionController* c = controller_.Get()) {
        c->onPreviousCloseStart.UnsubscribeOwner(this);
        c->onNextOpenStart.UnsubscribeOwner(this);
    }
}

void SceneTransitionMixerParameterController::SetAll(float value) {
    // Empty slots in the list are skipped.
    for (SoundControl::SoundMixerParameter* p : volumeParameters)
        if (p) p->SetValue(value);
}

void SceneTransitionMixerParameterController::Reflect(engine::Reflector& r) {
    r.Field("volumeParameters", volumeParameters);
}

}  // namespace WispModules::SceneControl
