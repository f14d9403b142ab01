/*
 * Steps one scene change through its states. Unloading the old scene leads to a skipped frame,
 * after which Update starts the load; the load's end is noticed either by its completed event or
 * by Update polling a held-back load. The move to opening is made by the controller when the scene
 * arrives, and EndTransition hands a main change back to the controller for removal.
 */
#include "modules/scenecontrol/SceneTransition.h"

#include "engine/core/Runtime.h"
#include "modules/scenecontrol/SceneAsset.h"
#include "modules/scenecontrol/SceneController.h"

#include <algorithm>

namespace WispModules::SceneControl {

float SceneTransition::progress() const {
    if (!loadOperation) return 0.0f;
    const float p = state == SceneTransitionState::opening ? 1.0f : loadOperation->progress;
    // Once activation is allowed the raw value is shown. While held back, 0.45 reads as 0.45 / 0.9
    // = 0.5.
    if (allowLoadCompletion) return p;
    // A load held back from activating stops at 0.9: show that as full.
    return std::clamp(p / 0.9f, 0.0f, 1.0f);
}

void SceneTransition::StartLoadOperation() {
    // A second call does nothing, so a load started early is not started again when the unload
    // completes.
    if (loadOperation || !sceneAsset) return;
    loadOperation = engine::Runtime::Current().scenes().LoadSceneAsync(sceneAsset->buildIndex(),
                                                                       engine::LoadSceneMode::single);
    state = SceneTransitionState::loading;
    if (!loadOperation) return;
    // Copies the flag as it stands now, so an AllowLoadCompletion made before the load began still
    // counts.
    loadOperation->allowSceneActivation = allowLoadCompletion;
    loadOperation->completed.Subscribe([this](engine::AsyncOperation&) { LoadCompleted(); });
}

void SceneTransition::StartUnloadOperation() {
    state = SceneTransitionState::unloading;
    SceneController* controller = SceneController::instance();
    engine::Scene* old = nullptr;
    // No main scene known, or one that is not loaded, leaves old null and takes the direct path
    // below.
    if (controller->mainScene)
        old = engine::Runtime::Current().scenes().GetSceneByBuildIndex(controller->mainScene->buildIndex());
    unloadOperation = old ? engine::Runtime::Current().scenes().UnloadSceneAsync(old) : nullptr;
    if (!unloadOperation) {
        // Nothing to unload (the main scene is already gone): go on as if it just went.
        UnloadCompleted();
        return;
    }
    unloadOperation->completed.Subscribe([this](engine::AsyncOperation&) { UnloadCompleted(); });
}

void SceneTransition::UnloadCompleted() {
    // The next Update only counts this down to 0; the one after it starts the load.
    waitFrames = 1;
    state = SceneTransitionState::unloadCompleted;
    onUnloadCompleted.Raise();
}

void SceneTransition::LoadCompleted() {
    // Update may already have moved a held-back load on, or the scene may already be opening;
    // returning here keeps onLoadCompleted from being raised again and the state from going
    // backwards.
    if (state != SceneTransitionState::loading) return;
    state = SceneTransitionState::waitingForScene;
    onLoadCompleted.Raise();
}

void SceneTransition::AllowLoadCompletion() {
    allowLoadCompletion = true;
    if (loadOperation) loadOperation->allowSceneActivation = true;
}

void SceneTransition::EndTransition() {
    state = SceneTransitionState::ended;
    if (!isMain || !SceneController::exists()) return;
    SceneController* controller = SceneController::instance();
    // Raised while the transition is still registered and isLoading still set, so a listener that
    // asks for a different main scene here gets nullptr.
    SceneController::onLoadingSceneCompleted.Raise();
    ++controller->transitionsCompleted_;
    controller->Remove(*this);  // may free this transition: nothing after it
}

void SceneTransition::Update(float deltaTime) {
    time += deltaTime;
    if (waitFrames > 0) {
        --waitFrames;
        return;
    }
    if (state == SceneTransitionState::unloadCompleted) StartLoadOperation();
    // A load held at 0.9 does not complete until activation is allowed, so its readiness has to be
    // polled. The state change makes this fire once.
    if (state == SceneTransitionState::loading && !allowLoadCompletion && loadOperation &&
        loadOperation->progress >= 0.9f) {
        state = SceneTransitionState::waitingForScene;
        onLoadCompleted.Raise();
    }
}

}  // namespace WispModules::SceneControl
