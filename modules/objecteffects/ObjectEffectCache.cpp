/*
 * Keeps the effect behaviours hooked to one object and passes fired calls on to them. FireEffects
 * sends each call to the hooks in the order they were added, then to the event type itself, and
 * adds up the counts they return. If the caller wants to know when the effects are done, that
 * total becomes the number of completions a pooled waiter expects. Hooks may come and go during a
 * walk, so removal leaves gaps that are closed later.
 */
#include "modules/objecteffects/ObjectEffectCache.h"

#include "modules/objecteffects/EffectBehaviourBase.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectEventType.h"

#include <algorithm>

namespace WispModules::ObjectEffects {

void ObjectEffectCache::AddHook(EffectBehaviourBase& effectHook) {
    hooks_.push_back(&effectHook);
    ++hookCount_;
}

void ObjectEffectCache::RemoveHook(EffectBehaviourBase& effectHook) {
    auto it = std::find(hooks_.begin(), hooks_.end(), &effectHook);
    if (it == hooks_.end()) return;
    --hookCount_;
    // Erasing during a walk would shift later hooks under the running index. With A, B, C and B
    // removed during A's turn, the list becomes A, null, C and C is still reached.
    if (walking_ > 0) {
        *it = nullptr;
        hasGaps_ = true;
    } else {
        hooks_.erase(it);
    }
}

void ObjectEffectCache::FireEffects(const std::function<void()>& onDone,
                                    std::span<const EffectCall> effectCalls) {
    if (!hasHooks()) {
        // With no hooks the wait is over at once, and the event type is not triggered either.
        if (onDone) onDone();
        return;
    }
    if (!onDone) {
        TriggerEffectHooks({}, effectCalls);
        return;
    }
    EffectHit waiting = CreateWaitingCallback(onDone);
    EffectWaiter* waiter = waiting.waiter();
    // The waiter may finish and be taken for another fire while the hooks run; a changed
    // generation shows that, and the total is then not written to it.
    const std::uint32_t generation = waiter->generation;
    const int total = TriggerEffectHooks(waiting, effectCalls);
    // Hits that came during the calls are counted already; a total of 0 calls back now.
    if (waiter->generation == generation) waiter->callback.SetWait(total);
}

int ObjectEffectCache::TriggerEffectHooks(EffectHit hitCallback, std::span<const EffectCall> effectCalls) {
    int total = 0;
    for (const EffectCall& call : effectCalls) total += TriggerEffectCall(hitCallback, call);
    return total;
}

int ObjectEffectCache::TriggerEffectCall(EffectHit hitCallback, const EffectCall& call) {
    int total = 0;
    // A count rather than a flag, since a hook may fire at this object again and start a walk
    // inside this one.
    ++walking_;
    // Hooks added during the walk answer from the next call on.
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index because a hook added during the walk can reallocate the vector.
        EffectBehaviourBase* hook = hooks_[i];
        if (hook && !hook->destroyRequested())
            total += hook->TriggerEffects(call.eventType, hitCallback, call.multiplier, call.instant);
    }
    // Only the outermost walk closes the gaps; an inner one would shift the entries its outer walk
    // has yet to visit.
    if (--walking_ == 0 && hasGaps_) {
        std::erase(hooks_, nullptr);
        hasGaps_ = false;
    }
    if (call.eventType)
        if (engine::GameObject* object = effectObject.Get())
            total += call.eventType->OnEffectTrigger(*object, hitCallback, call.multiplier, call.instant);
    return total;
}

void ObjectEffectCache::OnDestroy() {
    // A copy: a completion may fire again at this object.
    std::vector<EffectHit> waits;
    waits.swap(waits_);
    // Waits still open are completed, so no caller is left waiting on an object that is gone.
    for (const EffectHit& wait : waits) wait.Complete();
}

EffectHit ObjectEffectCache::CreateWaitingCallback(const std::function<void()>& onDone) {
    // Finished waits are dropped before a new one is added, which keeps the list from growing with
    // each fire.
    std::erase_if(waits_, [](const EffectHit& wait) { return !wait.pending(); });
    EffectHit hit(&system_.TakeWaiter(onDone));
    waits_.push_back(hit);
    return hit;
}

}  // namespace WispModules::ObjectEffects
