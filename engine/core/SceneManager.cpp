/*
 * Runs scene loads and unloads as a queue of operations, advancing the front one a step per frame.
 * A load makes its scene, fills it through the builder's job, waits at 0.9 until it may activate,
 * then replaces or joins the loaded scenes and wakes its components. Scenes under construction
 * share one list with the loaded ones, so lookups filter on the loaded flag. Activation and
 * destruction go through Runtime::Current(), so a runtime must exist by then.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace engine {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i].name == name) return static_cast<int>(i);
    return -1;
}

Scene* SceneManager::NewScene(std::string name, int buildIndex, std::string path) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), buildIndex, std::move(path), nextHandle_++));
    return scenes_.back().get();
}

Scene* SceneManager::CreateScene(std::string name) {
    Scene* scene = NewScene(std::move(name), -1, "");
    scene->loaded_ = true;
    if (!active_) SetActiveScene(scene);
    return scene;
}

Scene& SceneManager::persistentScene() {
    if (!persistent_) {
        // Takes its handle from the same counter as the other scenes but stays out of scenes_, so
        // a single-mode load does not unload it.
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, "", nextHandle_++);
        persistent_->loaded_ = true;
    }
    return *persistent_;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The persistent scene is refused although it is loaded.
    if (!scene || !scene->loaded_ || scene == persistent_.get()) return false;
    if (scene == active_) return true;
    Scene* previous = active_;
    // Set before the event, so a handler that asks for the active scene gets the new one.
    active_ = scene;
    activeSceneChanged.Raise(previous, scene);
    return true;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::allScenes() const {
    std::vector<Scene*> out = loadedScenes();
    if (persistent_) out.push_back(persistent_.get());
    return out;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->buildIndex() == buildIndex) return s.get();
    return nullptr;
}

Scene* SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    auto op = LoadSceneAsync(buildIndex, mode);
    if (!op) return nullptr;
    // Run this operation to the end right now, ahead of anything queued before it.
    operations_.pop_back();
    // Without a builder this takes two steps: the first makes the empty scene and reaches 0.9, the
    // second activates it. With one, it blocks until the job reports 1.
    while (!StepOperation(*op)) {
    }
    return op->scene_;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneList_.size())) {
        Log::Error("Scene with build index {} is not in the scene list ({} scenes)", buildIndex,
                   sceneList_.size());
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::load;
    op->buildIndex_ = buildIndex;
    op->mode_ = mode;
    operations_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!scene || scene == persistent_.get() ||
        std::none_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; })) {
        Log::Warning("Unloading a scene that is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::unload;
    op->scene_ = scene;
    operations_.push_back(op);
    return op;
}

void SceneManager::ProcessOperations() {
    // One operation at a time, in the order asked for; each advances once a frame.
    if (operations_.empty()) return;
    // This copy of the pointer keeps the operation alive while its handlers run. It leaves the
    // queue only once finished, so a load held back at the front also holds up those queued behind
    // it.
    auto op = operations_.front();
    if (StepOperation(*op)) operations_.pop_front();
}

// Returns true once the operation is finished. An unload takes one step; a load takes at least
// two, because the step that completes the build does not activate.
bool SceneManager::StepOperation(AsyncOperation& op) {
    if (op.kind_ == AsyncOperation::Kind::unload) {
        Unload(op.scene_);
        // The scene has been freed by now, so the pointer is cleared before the completion
        // handlers see the operation.
        op.scene_ = nullptr;
        Finish(op);
        return true;
    }
    if (!op.scene_) {
        const SceneInfo& info = sceneList_[op.buildIndex_];
        op.scene_ = NewScene(info.name, op.buildIndex_, info.path);
        op.scene_->building_ = true;
        if (builder_) op.job_ = builder_(info);
    }
    if (op.progress < 0.9f) {
        const float built = op.job_ ? op.job_->Step(*op.scene_) : 1.0f;
        // Building fills the first 0.9 of the progress: a job that reports 0.5 shows as 0.45. At
        // 0.9 later steps skip this block, which is why the job can be released below.
        op.progress = 0.9f * std::clamp(built, 0.0f, 1.0f);
        if (built < 1.0f) return false;
        op.progress = 0.9f;
        op.job_.reset();
        // Waking the built scene is a frame's work of its own, never on top of the last part
        // of building it.
        if (op.allowSceneActivation) return false;
    }
    // Held back: a load that others (a transition) want to time.
    if (!op.allowSceneActivation) return false;
    Activate(op);
    Finish(op);
    return true;
}

void SceneManager::Activate(AsyncOperation& op) {
    Scene* scene = op.scene_;
    if (op.mode_ == LoadSceneMode::single) {
        // Collected first because Unload erases from scenes_, which would break a loop over it.
        // Scenes still being built are not loaded yet and are spared.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (s.get() != scene && s->loaded_) old.push_back(s.get());
        for (Scene* s : old) Unload(s);
    }
    scene->building_ = false;
    scene->loaded_ = true;
    // Active before anything in it wakes: objects its Awake and OnEnable make belong to it,
    // not to a stray scene made because none was active.
    if (op.mode_ == LoadSceneMode::single || !active_) SetActiveScene(scene);
    // Swapped out so that the scene's own list is already empty while the components wake and run
    // their code.
    std::vector<Ref<Component>> pending;
    pending.swap(scene->pendingAwake_);
    Runtime::Current().AwakenPending(pending);
    sceneLoaded.Raise(*scene, op.mode_);
}

// The scene must be in scenes_. The loop ends only because DestroyNow takes each object out of
// roots_.
void SceneManager::Unload(Scene* scene) {
    Runtime& runtime = Runtime::Current();
    // Destroy the roots last to first, with their call-ins.
    while (!scene->roots_.empty()) runtime.DestroyNow(*scene->roots_.back());
    scene->loaded_ = false;
    const bool wasActive = scene == active_;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; });
    // Keeps the scene alive, though no longer listed, until the sceneUnloaded handlers have run;
    // it is freed on return.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (wasActive) {
        // Cleared first so that activeSceneChanged reports nullptr as the previous scene, not the
        // one going away. The earliest loaded scene left takes over; if there is none, the event
        // is not raised.
        active_ = nullptr;
        for (auto& s : scenes_) {
            if (s->loaded_) {
                SetActiveScene(s.get());
                break;
            }
        }
    }
    sceneUnloaded.Raise(*owned);
}

void SceneManager::Finish(AsyncOperation& op) {
    // Progress and isDone are final before the event, so handlers can rely on them.
    op.progress = 1.0f;
    op.isDone = true;
    op.completed.Raise(op);
}

void SceneManager::Shutdown() {
    // Operations dropped here never raise completed, even if a caller still holds them. Their
    // half-built scenes are in scenes_ and go with the rest.
    operations_.clear();
    Runtime& runtime = Runtime::Current();
    while (!scenes_.empty()) {
        Scene* scene = scenes_.back().get();
        while (!scene->roots_.empty()) runtime.DestroyNow(*scene->roots_.back());
        // Objects of the scenes still to go may ask for the active scene while they are told.
        if (active_ == scene) active_ = nullptr;
        scenes_.pop_back();
    }
    // Goes last, so persistent objects are still there while those of the other scenes are
    // destroyed. No sceneUnloaded is raised for either.
    if (persistent_) {
        while (!persistent_->roots_.empty()) runtime.DestroyNow(*persistent_->roots_.back());
        persistent_.reset();
    }
    active_ = nullptr;
}

}  // namespace engine
