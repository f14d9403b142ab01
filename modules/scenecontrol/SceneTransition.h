#pragma once
// One scene change under way. A main change runs closing → unloading → unloadCompleted → (one
// frame skipped) loading → (waitingForScene while activation is held back) → opening → ended;
// a side (additive) one runs closing → loading → opening → ended.

#include "engine/core/Event.h"
#include "engine/reflect/EnumNames.h"

#include <memory>

namespace engine {
class AsyncOperation;
}

namespace WispModules::SceneControl {

class SceneAsset;

enum class SceneTransitionState {
    closing,
    unloading,
    unloadCompleted,
    loading,
    waitingForScene,
    opening,
    ended
};

class SceneTransition {
public:
    engine::Event<> onUnloadCompleted;
    engine::Event<> onLoadCompleted;
    engine::Event<> onSceneLoaded;

    SceneAsset* sceneAsset = nullptr;
    std::shared_ptr<engine::AsyncOperation> unloadOperation;
    std::shared_ptr<engine::AsyncOperation> loadOperation;
    bool isMain = false;
    SceneTransitionState state = SceneTransitionState::closing;
    /// Scaled game seconds since the transition began.
    float time = 0.0f;
    /// Frames still to skip before the next step.
    int waitFrames = 0;
    bool allowLoadCompletion = false;

    /// 0 without a load; a held-back load's 0.9 reads as 1.
    float progress() const;

    /// Starts loading the scene (once): it replaces the loaded scenes, objects kept across
    /// loads stay.
    void StartLoadOperation();
    /// Starts unloading the controller's current main scene.
    void StartUnloadOperation();
    void AllowLoadCompletion();
    /// The old scene is gone: skip a frame, then load.
    void UnloadCompleted();
    void LoadCompleted();
    void EndTransition();
    /// Once a frame, by the controller.
    void Update(float deltaTime);
};

}  // namespace WispModules::SceneControl

MOODSLOPE_ENUM_NAMES(WispModules::SceneControl::SceneTransitionState, "closing", "unloading",
                     "unloadCompleted", "loading", "waitingForScene", "opening", "ended");
