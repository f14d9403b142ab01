#pragma once
// Loaded scenes, the active scene, the scene list and loading spread over frames.

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoadSceneMode { single, additive };

/// One entry of the scene list: build index = position in the list.
struct SceneInfo {
    std::string name;
    std::string path;  // what the builder reads (a JSON file for authored scenes)
};

/// Fills a scene with its objects, a part each frame. Step returns the build progress 0..1;
/// 1 means the scene is complete.
class SceneBuildJob {
public:
    virtual ~SceneBuildJob() = default;
    virtual float Step(Scene& scene) = 0;
};
using SceneBuilder = std::function<std::unique_ptr<SceneBuildJob>(const SceneInfo&)>;

/// The progress of a scene load or unload. Held by the caller; the manager keeps it alive too.
class AsyncOperation {
public:
    /// 0..1. A load that is held back (allowSceneActivation false) stops at 0.9.
    float progress = 0.0f;
    bool isDone = false;
    /// Clear it to hold a finished load back from activating; set it to let it go on.
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    enum class Kind { load, unload } kind_ = Kind::load;
    int buildIndex_ = -1;
    LoadSceneMode mode_ = LoadSceneMode::single;
    Scene* scene_ = nullptr;  // the scene being built or unloaded
    std::unique_ptr<SceneBuildJob> job_;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// Where authored scenes come from; without a builder every scene loads empty.
    void SetBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    void SetSceneList(std::vector<SceneInfo> list) { sceneList_ = std::move(list); }
    const std::vector<SceneInfo>& sceneList() const { return sceneList_; }
    /// The build index of a scene name in the list, or -1.
    int BuildIndexOf(std::string_view name) const;

    /// Loads at once, outside the frame's call-ins (start-up, tests). Returns the scene or
    /// nullptr (and logs) for a bad index.
    Scene* LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::single);
    /// Queues a load; it builds over the following frames, at the end of each frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    /// A new empty scene, loaded at once.
    Scene* CreateScene(std::string name);

    Scene* activeScene() const { return active_; }
    /// False (and nothing changes) for a scene that is not loaded.
    bool SetActiveScene(Scene* scene);
    /// Loaded scenes in load order, without the persistent one.
    std::vector<Scene*> loadedScenes() const;
    int sceneCount() const { return static_cast<int>(loadedScenes().size()); }
    Scene* GetSceneByName(std::string_view name) const;
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    /// Holds objects that survive loads; made on first use.
    Scene& persistentScene();
    /// Every scene that holds objects, persistent one included (for lookups).
    std::vector<Scene*> allScenes() const;

    Event<Scene&, LoadSceneMode> sceneLoaded;
    Event<Scene&> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

    /// Advances queued loads and unloads; the runtime calls it at the end of each frame.
    void ProcessOperations();
    /// Destroys every scene (with call-ins). The runtime calls it when it shuts down.
    void Shutdown();

private:
    Scene* NewScene(std::string name, int buildIndex, std::string path);
    void Activate(AsyncOperation& op);
    void Unload(Scene* scene);
    void Finish(AsyncOperation& op);
    bool StepOperation(AsyncOperation& op);

    SceneBuilder builder_;
    std::vector<SceneInfo> sceneList_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // loaded and loading, in order
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::deque<std::shared_ptr<AsyncOperation>> operations_;
    int nextHandle_ = 1;
};

}  // namespace engine
