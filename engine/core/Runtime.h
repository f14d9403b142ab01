#pragma once
// The runtime: one per process (or per test). It owns the scenes, runs the frame and the
// component call-ins, and hosts the systems (physics, rendering, audio, input) that hook
// into the frame. docs/frame.md describes the order of a frame.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

#include <array>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

/// A service that hooks into the frame. Systems run in ascending order() within each hook.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual int order() const { return 0; }
    /// Platform events and input, before anything else of the frame.
    virtual void FrameStart() {}
    /// After every component's FixedUpdate of one fixed step (physics steps here).
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void Render() {}
    /// After deferred destruction and scene loading.
    virtual void FrameEnd() {}
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists() { return current_ != nullptr; }

    SceneManager& scenes() { return scenes_; }

    /// Runs one whole frame of `realSeconds` of wall time.
    void Frame(float realSeconds);

    /// The system of type T, made on first use.
    template <class T>
    T& System() {
        if (T* existing = FindSystem<T>()) return *existing;
        auto system = std::make_unique<T>();
        T& ref = *system;
        AddSystem(SystemSlot<T>(), std::move(system));
        return ref;
    }
    /// The system of type T, or nullptr. Cheap enough for every call-in: an index, no lookup.
    template <class T>
    T* FindSystem() const {
        const std::size_t slot = SystemSlot<T>();
        return slot < systemsBySlot_.size() ? static_cast<T*>(systemsBySlot_[slot]) : nullptr;
    }

    /// Within a batch (loading, instantiating) components wait for their Awake until the
    /// outermost batch ends, so every field and every object of the batch exists first.
    class Batch {
    public:
        explicit Batch(Runtime& runtime) : runtime_(runtime) { ++runtime_.batchDepth_; }
        ~Batch() { runtime_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Runtime& runtime_;
    };

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    /// Runs the deferred destruction queue (end of frame).
    void FlushDestroyed();

    /// How many components are running (enabled and active).
    std::size_t runningCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Transform;

    /// A number of its own for each system type, the same in every runtime of the process.
    static std::size_t NewSystemSlot();
    template <class T>
    static std::size_t SystemSlot() {
        static const std::size_t slot = NewSystemSlot();
        return slot;
    }
    void AddSystem(std::size_t slot, std::unique_ptr<RuntimeSystem> system);
    void ComponentAttached(Component& component);
    void Awaken(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    /// Takes a running component out of its per-frame lists, or puts it back, as its flag says.
    void FrameCallinsSuspensionChanged(Component& component);
    void HierarchyActivated(GameObject& object);
    void HierarchyDeactivated(GameObject& object);
    void AwakenPending(std::vector<Ref<Component>>& pending);
    void EndBatch();
    void RunPendingStarts();
    void CompactRunning();
    /// Calls `call` on every started component of one list of running components.
    template <class F>
    void ForRunning(std::size_t list, F&& call);

    // Running components, in the order they were enabled: every one, and for each per-frame
    // call-in those whose type has its own (the rest would be called for nothing: most
    // components have one call-in or none).
    enum RunList : std::size_t {
        kAllRunning,
        kFixedUpdateRunning,
        kUpdateRunning,
        kLateUpdateRunning,
        kRunLists
    };

    static Runtime* current_;
    SceneManager scenes_;
    std::array<std::vector<Component*>, kRunLists> running_;
    std::size_t runningGaps_ = 0;  // entries of running_ set to nullptr since the last compaction
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<EngineObject>> destroyQueue_;
    std::vector<Ref<Component>> batchPending_;
    int batchDepth_ = 0;
    std::vector<std::unique_ptr<RuntimeSystem>> systems_;
    std::vector<RuntimeSystem*> systemsBySlot_;  // by SystemSlot<T>(); nullptr: none yet
    // The systems in their order as a hook walks them: made again only after a system was added
    // (systems are only removed when the runtime goes).
    std::vector<RuntimeSystem*> walking_;
    bool walkingStale_ = true;
    bool shuttingDown_ = false;
};

/// Destroys at the end of the frame; the target reads as absent from then on.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// Destroys at once. Only for code outside the call-ins (tests, shutdown, editors).
void DestroyImmediate(GameObject* object);

/// Walks every loaded scene (persistent one included) depth first.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    for (Scene* scene : Runtime::Current().scenes().allScenes())
        for (auto& root : scene->rootObjects()) root->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Scene* scene : Runtime::Current().scenes().allScenes())
        for (auto& root : scene->rootObjects())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

}  // namespace engine
