/*
 * Keeps the running scene changes in a map keyed by build index and moves them on from the scene
 * manager's loaded and unloaded events and from its own Update. LoadScene adds an entry and Remove
 * drops it, which may free the transition. A main change also holds mainTransition and isLoading
 * until it is removed, and this is what refuses a second one. Unless loaded immediately, a main
 * change waits in closing until StartUnloadOperation is called on it.
 */
#include "modules/scenecontrol/SceneController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeReset.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "modules/scenecontrol/SceneAsset.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneController, "SceneController")
MOODSLOPE_ASSET_NAMED(WispModules::SceneControl::SceneControlConfig, "SceneControlConfig")

namespace WispModules::SceneControl {

engine::Event<SceneTransition&> SceneController::onLoadingSceneStart;
engine::Event<SceneTransition&> SceneController::onLoadingSceneUnloaded;
engine::Event<SceneTransition&> SceneController::onLoadingSceneLoaded;
engine::Event<> SceneController::onLoadingSceneCompleted;

namespace {
constexpr const char* kStatsKey = "scenes";
}

}  // namespace WispModules::SceneControl

// The static events outlive a runtime: a new one starts with no listeners of the last.
MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("scene controller events", [] {
    using WispModules::SceneControl::SceneController;
    SceneController::onLoadingSceneStart.Clear();
    SceneController::onLoadingSceneUnloaded.Clear();
    SceneController::onLoadingSceneLoaded.Clear();
    SceneController::onLoadingSceneCompleted.Clear();
})

namespace WispModules::SceneControl {

void SceneController::Setup() {
    // LoadScene and SetStartingScene call Setup as well, so the work must run once: a second pass
    // would subscribe the handlers twice and lose the first ids.
    if (isSetup_) return;
    isSetup_ = true;
    Singleton::Setup();
    transitionSceneIndex = config()->transitionScene().buildIndex();
    activeTransitionSceneIndex = transitionSceneIndex;
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    // The handlers capture this, so the ids are kept for OnDestroy to unsubscribe with.
    loadedId_ =
        scenes.sceneLoaded.Subscribe([this](engine::Scene& s, engine::LoadSceneMode) { OnSceneLoaded(s); });
    unloadedId_ = scenes.sceneUnloaded.Subscribe([this](engine::Scene& s) { OnSceneUnloaded(s); });
    engine::RunStats::SetProvider(kStatsKey, [this] {
        nlohmann::ordered_json stats;
        stats["loaded"] = loadedNames_;
        stats["transitions"] = transitionsCompleted_;
        return stats;
    });
}

void SceneController::OnDestroy() {
    // At shutdown the runtime may be gone before this component, and its scene manager with it.
    if (engine::Runtime::Exists()) {
        engine::SceneManager& scenes = engine::Runtime::Current().scenes();
        scenes.sceneLoaded.Unsubscribe(loadedId_);
        scenes.sceneUnloaded.Unsubscribe(unloadedId_);
    }
    engine::RunStats::RemoveProvider(kStatsKey);
}

SceneTransition* SceneController::GetTransition(const SceneAsset& scene) const {
    auto it = activeTransitions.find(scene.buildIndex());
    return it == activeTransitions.end() ? nullptr : it->second.get();
}

SceneTransition* SceneController::LoadScene(SceneAsset& sceneAsset, bool loadImmediately,
                                            const SceneReference* transitionScene) {
    Setup();
    const int index = sceneAsset.buildIndex();
    // Tested before the busy check, so asking again for the main scene already under way returns
    // its transition rather than nullptr.
    if (auto it = activeTransitions.find(index); it != activeTransitions.end()) return it->second.get();
    const bool main = sceneAsset.loadSceneMode() == engine::LoadSceneMode::single;
    // One main change at a time: a second curtain never opens over the first.
    if (main && isLoading) return nullptr;
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    const bool listed = index >= 0 && index < static_cast<int>(scenes.sceneList().size());
    // A main change to a scene that cannot load would close the curtain, unload the current
    // scene and wait behind it for ever: it is refused up front and the player stays.
    if (main && !listed) {
        engine::Log::Error("ERROR - Scene index {} not included in build settings! ('{}' stays)", index,
                           mainScene ? mainScene->sceneName() : std::string("the current scene"));
        return nullptr;
    }

    auto transition = std::make_shared<SceneTransition>();
    transition->sceneAsset = &sceneAsset;
    transition->state = SceneTransitionState::closing;
    transition->isMain = main;
    // A main scene is held back from activating until AllowLoadCompletion is called; a side scene
    // may activate as soon as it is loaded.
    transition->allowLoadCompletion = !main;
    // Registered before any load starts, because OnSceneLoaded finds the transition through this
    // map.
    activeTransitions[index] = transition;

    if (!main || loadImmediately) {
        if (!listed)
            engine::Log::Error("ERROR - Scene index {} not included in build settings!", index);
        else
            transition->StartLoadOperation();
    }
    if (main) {
        mainTransition = transition.get();
        isLoading = true;
        // A transition scene passed in counts for this change only; the default in
        // transitionSceneIndex is left alone.
        activeTransitionSceneIndex = transitionScene ? transitionScene->buildIndex() : transitionSceneIndex;
        if (activeTransitionSceneIndex >= 0 &&
            activeTransitionSceneIndex < static_cast<int>(scenes.sceneList().size()))
            scenes.LoadSceneAsync(activeTransitionSceneIndex, engine::LoadSceneMode::additive);
        else
            engine::Log::Error("ERROR - Scene index {} not included in build settings!",
                               activeTransitionSceneIndex);
    }
    // Raised once the map and the main fields are set, so a listener can already find the
    // transition. The local shared pointer keeps it alive while listeners run.
    onLoadingSceneStart.Raise(*transition);
    return transition.get();
}

SceneTransition* SceneController::RestartMainScene() {
    if (!mainScene) {
        engine::Log::Error(
            "Could not restart main scene! It has not been set yet. Add SceneSetup object to your scene!");
        return nullptr;
    }
    // Passing false leaves the change in closing, so the old copy can be unloaded before the new
    // one loads. The result is nullptr while a main change to another scene runs.
    return LoadScene(*mainScene, false, nullptr);
}

void SceneController::SetStartingScene(SceneAsset& scene) {
    Setup();
    // The first call wins. When a restart brings the starting scene back and its SceneSetup wakes
    // again, mainScene is already set and nothing is raised twice.
    if (mainScene) return;
    activeScenes.push_back(&scene);
    mainScene = &scene;
    scene.SetActive(true);
    // Lets listeners treat the first scene like any loaded one. It is a local that never enters
    // activeTransitions, so a listener must not keep the reference past the call.
    SceneTransition standalone;
    standalone.sceneAsset = &scene;
    standalone.isMain = scene.loadSceneMode() == engine::LoadSceneMode::single;
    standalone.state = SceneTransitionState::ended;
    onLoadingSceneLoaded.Raise(standalone);
}

void SceneController::SetTransitionScene(const SceneReference& transitionScene) {
    // Affects later changes only; one already running keeps its activeTransitionSceneIndex.
    transitionSceneIndex = transitionScene.buildIndex();
}

void SceneController::ResetTransitionScene() {
    transitionSceneIndex = config()->transitionScene().buildIndex();
}

void SceneController::Remove(SceneTransition& transition) {
    if (mainTransition == &transition) {
        mainTransition = nullptr;
        // Lets the next main change in.
        isLoading = false;
    }
    for (auto it = activeTransitions.begin(); it != activeTransitions.end(); ++it) {
        if (it->second.get() != &transition) continue;
        // Drops the map's hold, which may destroy the transition, so the reference must not be
        // used after this. The erase also invalidates the iterator, hence the return straight
        // away.
        activeTransitions.erase(it);
        return;
    }
}

void SceneController::OnSceneLoaded(engine::Scene& scene) {
    loadedNames_.push_back(scene.name());
    // One line a scene: the log's clock then shows how long the way into each scene took.
    engine::Log::Info("Scene '{}' loaded", scene.name());
    auto it = activeTransitions.find(scene.buildIndex());
    // Scenes without an entry, such as the transition scene, are only recorded and logged.
    if (it == activeTransitions.end()) return;
    // Held while its listeners run: one of them may end it.
    std::shared_ptr<SceneTransition> transition = it->second;
    if (transition->isMain) mainScene = transition->sceneAsset;
    activeScenes.push_back(transition->sceneAsset);
    transition->state = SceneTransitionState::opening;
    // The transition's own listeners run before the asset is marked active; those of the static
    // event below run after.
    transition->onSceneLoaded.Raise();
    transition->sceneAsset->SetActive(true);
    onLoadingSceneLoaded.Raise(*transition);
    // A side change is finished here. A main one stays in opening, still blocking other main
    // changes, until EndTransition.
    if (!transition->isMain) {
        transition->state = SceneTransitionState::ended;
        Remove(*transition);
    }
}

// Leaves mainScene set, so it still names the last main scene until the next one has loaded.
void SceneController::OnSceneUnloaded(engine::Scene& scene) {
    auto found = std::find_if(activeScenes.begin(), activeScenes.end(),
                              [&](SceneAsset* a) { return a->buildIndex() == scene.buildIndex(); });
    if (found != activeScenes.end()) {
        (*found)->SetActive(false);
        activeScenes.erase(found);
    }
    // There is an entry only when the scene going away is also the one being loaded, as in a
    // restart.
    if (auto it = activeTransitions.find(scene.buildIndex()); it != activeTransitions.end()) {
        std::shared_ptr<SceneTransition> transition = it->second;
        onLoadingSceneUnloaded.Raise(*transition);
    }
}

void SceneController::Update() {
    const float dt = engine::Time::deltaTime();
    // A copy: a transition's step may end it or start another.
    std::vector<std::shared_ptr<SceneTransition>> running;
    running.reserve(activeTransitions.size());
    for (auto& [index, transition] : activeTransitions) running.push_back(transition);
    // The copied pointers keep each transition alive through its step, even if an earlier one
    // removed it. One started during this loop takes its first step next frame.
    for (auto& transition : running) transition->Update(dt);
}

}  // namespace WispModules::SceneControl
