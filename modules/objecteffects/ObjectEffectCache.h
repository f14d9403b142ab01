#pragma once
// The effect hooks of one effect object, in the order they were added, and the waits of the
// fires made at it that are still open.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "modules/objecteffects/EffectHit.h"

#include <functional>
#include <span>
#include <vector>

namespace WispModules::ObjectEffects {

class EffectBehaviourBase;
class EffectEventSystem;

class ObjectEffectCache {
public:
    explicit ObjectEffectCache(EffectEventSystem& system) : system_(system) {}
    ObjectEffectCache(const ObjectEffectCache&) = delete;
    ObjectEffectCache& operator=(const ObjectEffectCache&) = delete;

    void AddHook(EffectBehaviourBase& effectHook);
    void RemoveHook(EffectBehaviourBase& effectHook);
    bool hasHooks() const { return hookCount_ > 0; }

    /// Without `onDone` nobody waits; with it, `onDone` runs once every effect that takes part
    /// in waiting has finished its reaction (possibly before this returns).
    void FireEffects(const std::function<void()>& onDone, std::span<const EffectCall> effectCalls);
    /// How many completions the calls started; each will hit `hitCallback`.
    int TriggerEffectHooks(EffectHit hitCallback, std::span<const EffectCall> effectCalls);
    int TriggerEffectCall(EffectHit hitCallback, const EffectCall& call);
    /// The last hook is gone: every open wait completes, so nobody waits on a destroyed effect.
    void OnDestroy();
    /// A pooled waiting callback set to `onDone`, kept open here until it is done.
    EffectHit CreateWaitingCallback(const std::function<void()>& onDone);

    /// The object the hooks belong to (the object carrying the effect marker, or the object).
    engine::Ref<engine::GameObject> effectObject;

private:
    EffectEventSystem& system_;
    // A hook removed while the list is walked leaves a gap, closed once the walk is over.
    // Plain pointers: every hook removes itself when its component is destroyed.
    std::vector<EffectBehaviourBase*> hooks_;
    int hookCount_ = 0;
    int walking_ = 0;
    bool hasGaps_ = false;
    std::vector<EffectHit> waits_;
};

}  // namespace WispModules::ObjectEffects
