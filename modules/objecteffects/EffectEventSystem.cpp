/*
 * Maps game objects to the effect cache they fire into and passes fired calls on to it. Objects
 * below an EffectObject marker share the marker object's cache; others get one of their own, made
 * on the first fire or hook. Removing the last hook drops the cache with all its entries, and
 * FrameEnd clears entries of destroyed objects. The maps use raw addresses as keys, so a stored
 * reference is compared before an entry is trusted to belong to its object.
 */
#include "modules/objecteffects/EffectEventSystem.h"

#include "engine/core/Transform.h"
#include "engine/reflect/RunStats.h"
#include "modules/objecteffects/EffectBehaviourBase.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/objecteffects/EffectObject.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <vector>

namespace WispModules::ObjectEffects {

namespace {

// The figures are asked for once, at the end of a run; a run without effects reports zeros.
const bool kStatsRegistered = [] {
    engine::RunStats::SetProvider("effects", [] {
        // Uses FindSystem rather than instance(), so asking for figures does not create the
        // system.
        if (engine::Runtime::Exists())
            if (auto* system = engine::Runtime::Current().FindSystem<EffectEventSystem>())
                return system->Stats();
        return nlohmann::ordered_json{
            {"events", 0}, {"byEvent", nlohmann::ordered_json::object()}, {"running", 0}};
    });
    return true;
}();

}  // namespace

nlohmann::ordered_json EffectEventSystem::Stats() const {
    (void)kStatsRegistered;
    nlohmann::ordered_json byEvent = nlohmann::ordered_json::object();
    // Listed in the order the types were first fired.
    for (const auto& [type, count] : byEvent_) byEvent[type->name()] = count;
    return {{"events", events}, {"byEvent", byEvent}, {"running", running}};
}

engine::GameObject& EffectEventSystem::EffectObjectOf(engine::GameObject& object) {
    auto* marker =
        UtilityCollection::ObjectExtensionMethods::GetComponentInParentInactive<EffectObject>(object);
    return marker ? marker->gameObject() : object;
}

ObjectEffectCache* EffectEventSystem::Find(const engine::GameObject& target) {
    auto it = objectCaches_.find(&target);
    if (it == objectCaches_.end()) return nullptr;
    // Another object may live where a destroyed one was.
    if (it->second.object.Get() != &target) {
        objectCaches_.erase(it);
        return nullptr;
    }
    return it->second.cache.get();
}

ObjectEffectCache& EffectEventSystem::SetupObject(engine::GameObject& target) {
    EffectEventSystem& self = instance();
    if (ObjectEffectCache* cache = self.Find(target)) return *cache;
    engine::GameObject& root = EffectObjectOf(target);
    if (&root != &target) {
        // The marker's object goes first, since the next line needs its entry. It resolves to
        // itself, so the recursion is one step deep.
        SetupObject(root);
        self.objectCaches_[&target] = {&target, self.objectCaches_.at(&root).cache};
        return *self.objectCaches_.at(&target).cache;
    }
    auto cache = std::make_shared<ObjectEffectCache>(self);
    cache->effectObject = &target;
    // Stored before the effects are set up, so one that hooks in through AddEffectHook finds this
    // cache instead of starting another.
    self.objectCaches_[&target] = {&target, cache};
    // Components that the engine has not woken yet hook in now, before the first fire.
    std::vector<EffectBehaviourBase*> effects;
    target.GetComponentsInChildren<EffectBehaviourBase>(effects);
    for (EffectBehaviourBase* effect : effects) effect->Setup();

    return *cache;
}

void EffectEventSystem::AddEffectHook(engine::GameObject& target, EffectBehaviourBase& effectHook) {
    SetupObject(target).AddHook(effectHook);
}

void EffectEventSystem::RemoveEffectHook(const engine::GameObject* target, EffectBehaviourBase& effectHook) {
    // Looks the system up without creating it, as components may be destroyed after it has gone.
    auto* self = engine::Runtime::Current().FindSystem<EffectEventSystem>();
    if (!self) return;
    auto it = self->objectCaches_.find(target);
    if (it == self->objectCaches_.end()) return;
    // Holds the cache past the erase below, which may drop the last other owner before OnDestroy
    // runs.
    std::shared_ptr<ObjectEffectCache> cache = it->second.cache;
    cache->RemoveHook(effectHook);
    if (cache->hasHooks()) return;
    // Objects that resolved to this cache go too: a later hook starts a fresh one for all.
    std::erase_if(self->objectCaches_, [&](const auto& entry) { return entry.second.cache == cache; });
    // Runs after the entries are gone, so a completed callback that fires at the object again gets
    // a fresh cache rather than this one.
    cache->OnDestroy();
}

void EffectEventSystem::FrameEnd() {
    constexpr std::size_t kSweepFloor = 64;
    // The sweep walks the whole map, so it waits for growth: with 100 entries left by the last
    // one, the next runs at 264. The floor keeps small registries from being swept over and over.
    if (objectCaches_.size() < 2 * sizeAfterSweep_ + kSweepFloor) return;
    // The key is only compared, never followed, because its object may already be destroyed.
    std::erase_if(objectCaches_, [](const auto& entry) { return entry.second.object.Get() != entry.first; });
    sizeAfterSweep_ = objectCaches_.size();
}

// Waiters are held by pointer, so a returned reference stays valid when the pool grows. The pool
// grows only when no waiter is done.
EffectWaiter& EffectEventSystem::TakeWaiter(const std::function<void()>& onDone) {
    EffectWaiter* free = nullptr;
    for (auto& waiter : waiters_)
        if (waiter->callback.done) {
            free = waiter.get();
            break;
        }
    if (!free) free = waiters_.emplace_back(std::make_unique<EffectWaiter>()).get();
    // A new generation: hits kept from the callback's last wait no longer count.
    ++free->generation;
    free->callback.Reset(onDone);
    return *free;
}

void EffectEventSystem::CountFired(EffectEventType* type) {
    // Calls without a type count here but not by name, so the total can exceed the sum of the
    // named counts.
    ++events;
    if (!type) return;
    for (auto& [known, count] : byEvent_)
        if (known == type) {
            ++count;
            return;
        }
    byEvent_.emplace_back(type, 1);
}

void EffectEventSystem::FireEffects(engine::GameObject& target, const std::function<void()>& onDone,
                                    std::span<const EffectCall> effectCalls) {
    EffectEventSystem& self = instance();
    for (const EffectCall& call : effectCalls) self.CountFired(call.eventType);
    // Held: a reaction may destroy the object's last effect while the calls run.
    ObjectEffectCache& cache = SetupObject(target);
    // Relies on the entry SetupObject leaves for the target, so the set-up must come first.
    std::shared_ptr<ObjectEffectCache> keep = self.objectCaches_.at(&target).cache;
    cache.FireEffects(onDone, effectCalls);
}

}  // namespace WispModules::ObjectEffects
