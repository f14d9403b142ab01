#include "engine/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeReset.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>
#include <memory>

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime() {
    assert(!current_ && "only one runtime at a time");
    current_ = this;
    RuntimeReset::RunAll();
}

Runtime::~Runtime() {
    shuttingDown_ = true;
    FlushDestroyed();
    scenes_.Shutdown();
    FlushDestroyed();
    // Systems go last, newest first: components may still talk to them while being destroyed.
    while (!systems_.empty()) systems_.pop_back();
    systemsBySlot_.clear();
    current_ = nullptr;
}

Runtime& Runtime::Current() {
    assert(current_ && "no engine::Runtime exists");
    return *current_;
}

std::size_t Runtime::NewSystemSlot() {
    static std::size_t next = 0;
    return next++;
}

void Runtime::AddSystem(std::size_t slot, std::unique_ptr<RuntimeSystem> system) {
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = system.get();
    systems_.push_back(std::move(system));
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](auto& a, auto& b) { return a->order() < b->order(); });
    walkingStale_ = true;
}

template <class F>
void Runtime::ForRunning(std::size_t list, F&& call) {
    // Components enabled during this walk join from the next walk on.
    const std::vector<Component*>& running = running_[list];
    const std::size_t count = running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = running[i];
        if (component && component->started_) call(*component);
    }
}

void Runtime::Frame(float realSeconds) {
    const int fixedSteps = Time::BeginFrame(realSeconds);
    // Systems may add systems (lazily) while being walked, and adding re-sorts the list: walk
    // a copy, so a new system joins from the next hook on and no system runs a hook twice.
    // Systems are only removed when the runtime goes, so the copied pointers stay valid. The
    // copy is made again at the start of a hook only when a system came since the last one.
    auto eachSystem = [this](auto hook) {
        if (walkingStale_) {
            walking_.clear();
            for (auto& system : systems_) walking_.push_back(system.get());
            walkingStale_ = false;
        }
        // By index and count: the copy stays as it is until the next hook starts.
        const std::size_t count = walking_.size();
        for (std::size_t i = 0; i < count; ++i) (walking_[i]->*hook)();
    };
    eachSystem(&RuntimeSystem::FrameStart);
    RunPendingStarts();
    for (int step = 0; step < fixedSteps; ++step) {
        Time::BeginFixedStep();
        ForRunning(kFixedUpdateRunning, [](Component& c) { c.FixedUpdate(); });
        eachSystem(&RuntimeSystem::FixedStep);
        Time::EndFixedStep();
        RunPendingStarts();
    }
    ForRunning(kUpdateRunning, [](Component& c) { c.Update(); });
    eachSystem(&RuntimeSystem::AfterUpdate);
    ForRunning(kLateUpdateRunning, [](Component& c) { c.LateUpdate(); });
    eachSystem(&RuntimeSystem::AfterLateUpdate);
    eachSystem(&RuntimeSystem::Render);
    FlushDestroyed();
    scenes_.ProcessOperations();
    FlushDestroyed();
    CompactRunning();
    eachSystem(&RuntimeSystem::FrameEnd);
}

std::size_t Runtime::runningCount() const {
    const auto& all = running_[kAllRunning];
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](auto* c) { return c; }));
}

void Runtime::ComponentAttached(Component& component) {
    GameObject& object = component.gameObject();
    if (object.scene() && object.scene()->building_) {
        component.awakePending_ = true;
        object.scene()->pendingAwake_.emplace_back(&component);
    } else if (batchDepth_ > 0) {
        component.awakePending_ = true;
        batchPending_.emplace_back(&component);
    } else {
        Awaken(component);
    }
}

void Runtime::Awaken(Component& component) {
    if (component.destroyRequested_ || !component.gameObject().activeInHierarchy()) return;
    if (!component.awoken_) {
        component.awoken_ = true;
        Ref<Component> alive(&component);
        component.Awake();
        if (!alive) return;
    }
    if (component.isActiveAndEnabled() && !component.enabledCallinDone_) EnableComponent(component);
}

void Runtime::EnableComponent(Component& component) {
    if (component.enabledCallinDone_ || component.destroyRequested_) return;
    component.enabledCallinDone_ = true;
    static_assert(kFixedUpdateCallin == 1 << (kFixedUpdateRunning - 1) &&
                  kUpdateCallin == 1 << (kUpdateRunning - 1) &&
                  kLateUpdateCallin == 1 << (kLateUpdateRunning - 1));
    for (std::size_t list = 0; list < kRunLists; ++list) {
        if (list != kAllRunning &&
            (component.callinsSuspended_ || !(component.callins_ & (1u << (list - 1)))))
            continue;
        component.runSlots_[list] = static_cast<int>(running_[list].size());
        running_[list].push_back(&component);
    }
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.emplace_back(&component);
    }
    component.OnEnable();
}

void Runtime::DisableComponent(Component& component) {
    if (!component.enabledCallinDone_) return;
    component.enabledCallinDone_ = false;
    for (std::size_t list = 0; list < kRunLists; ++list) {
        int& slot = component.runSlots_[list];
        if (slot < 0) continue;
        running_[list][static_cast<std::size_t>(slot)] = nullptr;
        slot = -1;
        ++runningGaps_;
    }
    component.OnDisable();
}

void Runtime::FrameCallinsSuspensionChanged(Component& component) {
    if (!component.enabledCallinDone_) return;  // not running: enabling heeds the flag
    for (std::size_t list = 0; list < kRunLists; ++list) {
        if (list == kAllRunning || !(component.callins_ & (1u << (list - 1)))) continue;
        int& slot = component.runSlots_[list];
        if (component.callinsSuspended_) {
            if (slot < 0) continue;
            running_[list][static_cast<std::size_t>(slot)] = nullptr;
            slot = -1;
            ++runningGaps_;
        } else if (slot < 0) {
            // Back at the end of the list: from the next walk on, like a component enabled now.
            slot = static_cast<int>(running_[list].size());
            running_[list].push_back(&component);
        }
    }
}

namespace {

// A cleared list borrowed for one call and given back after it, so switching objects on and
// off (pooled objects, every frame) allocates nothing once the lists have grown. Calls nest
// (an OnEnable may switch another object on): each depth has its own list. Main thread only.
template <class T>
class ScratchList {
public:
    ScratchList() {
        auto& lists = Pool();
        if (Depth() == lists.size()) lists.push_back(std::make_unique<std::vector<T>>());
        list_ = lists[Depth()++].get();
        list_->clear();
    }
    ~ScratchList() {
        list_->clear();
        --Depth();
    }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    std::vector<T>& operator*() { return *list_; }

private:
    static std::vector<std::unique_ptr<std::vector<T>>>& Pool() {
        static std::vector<std::unique_ptr<std::vector<T>>> lists;
        return lists;
    }
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    std::vector<T>* list_ = nullptr;
};

// Objects of a subtree whose activeInHierarchy matches `active`, parents first.
void CollectSubtree(GameObject& object, bool active, std::vector<Ref<GameObject>>& out) {
    if (object.activeInHierarchy() != active) return;
    out.emplace_back(&object);
    for (auto& child : object.children()) CollectSubtree(*child, active, out);
}
}  // namespace

void Runtime::HierarchyActivated(GameObject& object) {
    ScratchList<Ref<GameObject>> objectsLease;
    auto& objects = *objectsLease;
    CollectSubtree(object, true, objects);
    for (auto& ref : objects) {
        GameObject* o = ref.Get();
        if (!o || !o->activeInHierarchy()) continue;
        ScratchList<Ref<Component>> componentsLease;
        auto& components = *componentsLease;
        for (std::size_t i = 1; i < o->components().size(); ++i)
            components.emplace_back(o->components()[i].get());
        for (auto& c : components)
            if (Component* comp = c.Get(); comp && !comp->awakePending_) Awaken(*comp);
    }
}

void Runtime::HierarchyDeactivated(GameObject& object) {
    ScratchList<Ref<GameObject>> objectsLease;
    auto& objects = *objectsLease;
    CollectSubtree(object, false, objects);
    for (auto& ref : objects) {
        GameObject* o = ref.Get();
        if (!o || o->activeInHierarchy()) continue;
        ScratchList<Ref<Component>> componentsLease;
        auto& components = *componentsLease;
        for (std::size_t i = 1; i < o->components().size(); ++i)
            components.emplace_back(o->components()[i].get());
        for (auto& c : components)
            if (Component* comp = c.Get()) DisableComponent(*comp);
    }
}

void Runtime::AwakenPending(std::vector<Ref<Component>>& pending) {
    for (auto& ref : pending)
        if (Component* c = ref.Get()) c->awakePending_ = false;
    for (auto& ref : pending)
        if (Component* c = ref.Get()) Awaken(*c);
}

void Runtime::EndBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Ref<Component>> pending;
    pending.swap(batchPending_);
    AwakenPending(pending);
}

void Runtime::RunPendingStarts() {
    while (!startQueue_.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue_);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            c->startQueued_ = false;
            // A component disabled before its first frame starts when it is enabled again.
            if (c->started_ || !c->enabledCallinDone_) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

void Runtime::CompactRunning() {
    // Pooled objects switch on and off every frame: closing every gap at once each frame walked
    // every list for a handful. A walk steps over gaps for next to nothing, so they wait until
    // they are a good share of the lists.
    std::size_t entries = 0;
    for (const auto& running : running_) entries += running.size();
    if (runningGaps_ < 64 || runningGaps_ * 4 < entries) return;
    for (std::size_t list = 0; list < kRunLists; ++list) {
        std::vector<Component*>& running = running_[list];
        std::size_t out = 0;
        for (Component* c : running) {
            if (!c) continue;
            c->runSlots_[list] = static_cast<int>(out);
            running[out++] = c;
        }
        running.resize(out);
    }
    runningGaps_ = 0;
}

void Runtime::RequestDestroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void Runtime::RequestDestroy(Component& component) {
    if (component.destroyRequested_) return;
    if (&component == &component.transform()) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its object '{}'",
                   component.gameObject().name());
        return;
    }
    component.destroyRequested_ = true;
    destroyQueue_.emplace_back(&component);
}

namespace {
void CollectAll(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto& child : object.children()) CollectAll(*child, out);
}
}  // namespace

void Runtime::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectAll(object, subtree);
    for (GameObject* o : subtree) o->destroyRequested_ = true;
    // OnDisable for everything first, then OnDestroy: every object of the subtree still
    // exists while any of them is told.
    for (GameObject* o : subtree)
        for (std::size_t i = 1; i < o->components_.size(); ++i) DisableComponent(*o->components_[i]);
    for (GameObject* o : subtree) {
        for (std::size_t i = 1; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroyRequested_ = true;
            if (c.awoken_) c.OnDestroy();
        }
    }
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object.parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else if (object.scene_) {
        owned = object.scene_->TakeRoot(&object);
    }
    // `owned` goes out of scope here: the subtree is freed and every handle to it reads empty.
}

void Runtime::DestroyNow(Component& component) {
    GameObject& owner = component.gameObject();
    DisableComponent(component);
    component.destroyRequested_ = true;
    if (component.awoken_) component.OnDestroy();
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
    if (it == list.end()) return;
    component.ForgetFinalType();  // from here on its classes' destructors run
    list.erase(it);
}

void Runtime::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<EngineObject>> queue;
        queue.swap(destroyQueue_);
        for (auto& ref : queue) {
            EngineObject* target = ref.Get();
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DestroyNow(*component);
            }
        }
    }
}

void Destroy(GameObject* object) {
    if (object) Runtime::Current().RequestDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Runtime::Current().RequestDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
    if (object) Runtime::Current().DestroyNow(*object);
}

}  // namespace engine
