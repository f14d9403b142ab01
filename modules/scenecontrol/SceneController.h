#pragma once
// Tracks the loaded scenes and the scene changes under way, and raises its static events at
// each stage. One main change at a time; side scenes load beside it. Created on first use and
// kept across scene loads.

#include "engine/core/Event.h"
#include "modules/scenecontrol/SceneControlConfig.h"
#include "modules/scenecontrol/SceneTransition.h"
#include "modules/singletons/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace WispModules::SceneControl {

class SceneController final : public Singletons::Singleton<SceneController, SceneControlConfig> {
public:
    /// A transition was created.
    static engine::Event<SceneTransition&> onLoadingSceneStart;
    /// A scene that is being loaded again (a restart) was unloaded.
    static engine::Event<SceneTransition&> onLoadingSceneUnloaded;
    /// A scene finished loading and is active.
    static engine::Event<SceneTransition&> onLoadingSceneLoaded;
    /// A main transition ended.
    static engine::Event<> onLoadingSceneCompleted;

    std::vector<SceneAsset*> activeScenes;
    SceneAsset* mainScene = nullptr;
    /// By build index. The transitions live until they end (and the controller holds them).
    std::map<int, std::shared_ptr<SceneTransition>> activeTransitions;
    SceneTransition* mainTransition = nullptr;
    bool isLoading = false;
    int transitionSceneIndex = -1;
    int activeTransitionSceneIndex = -1;

    bool isBusy() const { return !activeTransitions.empty(); }

    /// Starts a scene change (see the module README). The same scene already under way gives
    /// its transition; a second main change while one runs gives none.
    SceneTransition* LoadScene(SceneAsset& sceneAsset, bool loadImmediately,
                               const SceneReference* transitionScene = nullptr);
    SceneTransition* GetTransition(const SceneAsset& scene) const;
    /// Loads the main scene again through a transition; none (logged) before one is known.
    SceneTransition* RestartMainScene();
    /// Names the scene the game started in (called by its SceneSetup).
    void SetStartingScene(SceneAsset& scene);
    void SetTransitionScene(const SceneReference& transitionScene);
    void ResetTransitionScene();

    /// Main changes completed, and every scene loaded (the transition scene too) in order.
    int transitionsCompleted() const { return transitionsCompleted_; }
    const std::vector<std::string>& loadedNames() const { return loadedNames_; }

    void Setup() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend class SceneTransition;
    void OnSceneLoaded(engine::Scene& scene);
    void OnSceneUnloaded(engine::Scene& scene);
    void Remove(SceneTransition& transition);

    bool isSetup_ = false;
    int transitionsCompleted_ = 0;
    std::vector<std::string> loadedNames_;
    engine::EventId loadedId_ = 0, unloadedId_ = 0;
};

}  // namespace WispModules::SceneControl
