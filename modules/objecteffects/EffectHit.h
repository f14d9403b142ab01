#pragma once
// What an effect calls when its reaction is over: one hit on the waiting callback of the fire
// that started it. A hit outlives nothing it points at: waiting callbacks are pooled for the
// run and carry a generation, so a hit kept past its wait (a superseded reaction, a reused
// callback) does nothing.

#include "modules/singletons/WaitingCallback.h"

#include <cstdint>

namespace engine {
class Reflector;
}

namespace WispModules::ObjectEffects {

/// A pooled waiting callback and the generation it is in while one fire waits on it.
struct EffectWaiter {
    Singletons::WaitingCallback callback;
    std::uint32_t generation = 0;
};

class EffectHit {
public:
    EffectHit() = default;
    EffectHit(EffectWaiter* waiter) : waiter_(waiter), generation_(waiter ? waiter->generation : 0) {}

    /// Someone waits on this hit (it may already be spent).
    explicit operator bool() const { return waiter_ != nullptr; }
    /// Counts one hit toward its wait; nothing when the wait is over or was handed on.
    void operator()() const {
        if (waiter_ && waiter_->generation == generation_) waiter_->callback.CallbackHit();
    }
    /// Ends the wait at once (its object is gone); nothing when it is over already.
    void Complete() const {
        if (waiter_ && waiter_->generation == generation_) waiter_->callback.Complete();
    }
    bool pending() const { return waiter_ && waiter_->generation == generation_ && !waiter_->callback.done; }
    EffectWaiter* waiter() const { return waiter_; }

private:
    EffectWaiter* waiter_ = nullptr;
    std::uint32_t generation_ = 0;
};

/// One event fired at an object. Authored in call lists as
///     {"eventType": "resources/EffectEventTypes/ET-Increase", "multiplier": 1, "instant": false}
class EffectEventType;
struct EffectCall {
    EffectEventType* eventType = nullptr;
    float multiplier = 1.0f;
    /// Apply without transition.
    bool instant = false;

    void Reflect(engine::Reflector& r);
};

}  // namespace WispModules::ObjectEffects
