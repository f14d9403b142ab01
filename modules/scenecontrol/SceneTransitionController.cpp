/*
 * Leads a scene change from Start to the destruction of its own object. Start hooks the main
 * transition's events and raises the close event; once the curtain has closed,
 * CompletePreviousClose starts the unload. The transition's loaded event leads to StartNextOpen,
 * and CompleteNextOpen ends the transition. Without a transition the steps still raise their own
 * events and only the calls on it are skipped.
 */
#include "modules/scenecontrol/SceneTransitionController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/scenecontrol/SceneController.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneTransitionController, "SceneTransitionController")

namespace WispModules::SceneControl {

engine::AudioListener* SceneTransitionController::audioListener() const {
    return audioListener_.Get();
}

SceneTransition* SceneTransitionController::transition() const {
    // Asked for anew on each call instead of being stored, because the transition can end while
    // this object still exists.
    return SceneController::exists() ? SceneController::instance()->mainTransition : nullptr;
}

void SceneTransitionController::Awake() {
    audioListener_ = GetComponent<engine::AudioListener>();
    // The old scene's listener still hears the world until it is gone.
    if (transition() && audioListener_) audioListener_->SetEnabled(false);
    gameObject().DontDestroyOnLoad();
}

void SceneTransitionController::Start() {
    if (SceneTransition* t = transition()) {
        hooked_ = t;
        unloadId_ = t->onUnloadCompleted.Subscribe([this] { OnUnloadCompleted(); });
        loadedId_ = t->onSceneLoaded.Subscribe([this] { StartNextOpen(); });
    }
    // Comes after the hooks, so that an event set off by the close finds its handler in place.
    StartPreviousClose();
}

void SceneTransitionController::Unhook() {
    // The transition is the controller's while it runs; once ended it is gone with its events.
    SceneTransition* t = transition();
    // The stored pointer is only compared, not followed, as it may point to a transition that has
    // gone. Clearing it afterwards lets OnDestroy call this a second time without effect.
    if (hooked_ && t == hooked_) {
        t->onUnloadCompleted.Unsubscribe(unloadId_);
        t->onSceneLoaded.Unsubscribe(loadedId_);
    }
    hooked_ = nullptr;
}

void SceneTransitionController::OnDestroy() {
    Unhook();
}

void SceneTransitionController::StartPreviousClose() {
    // Reset before the event and tested after it, because a listener may call DelayLoadCompletion
    // while the event is being raised.
    allowCompletion = true;
    onPreviousCloseStart.Raise();
    if (allowCompletion)
        if (SceneTransition* t = transition()) t->AllowLoadCompletion();
}

void SceneTransitionController::CompletePreviousClose() {
    onPreviousCloseComplete.Raise();
    if (SceneTransition* t = transition()) t->StartUnloadOperation();
}

void SceneTransitionController::OnUnloadCompleted() {
    // Fills the gap after the old scene's listener has gone; StartNextOpen switches this one off
    // again.
    if (audioListener_) audioListener_->SetEnabled(true);
}

void SceneTransitionController::AllowLoadCompletion() {
    SceneTransition* t = transition();
    if (!t) {
        // With no transition there is no loaded event to wait for, so the open starts at once.
        StartNextOpen();
        return;
    }
    t->AllowLoadCompletion();
}

void SceneTransitionController::StartNextOpen() {
    // The new scene brings its own listener.
    if (audioListener_) audioListener_->SetEnabled(false);
    onNextOpenStart.Raise();
}

void SceneTransitionController::CompleteNextOpen() {
    onNextOpenComplete.Raise();
    // Must come before EndTransition: the handlers can be removed only while the hooked transition
    // is still the main one.
    Unhook();
    if (SceneTransition* t = transition()) t->EndTransition();
    engine::Destroy(&gameObject());
}

}  // namespace WispModules::SceneControl
