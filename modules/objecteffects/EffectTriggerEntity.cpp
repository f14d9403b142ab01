/*
 * Maps the entity's transition hooks onto effect events fired at its game object. Setup looks up
 * the event types and builds the completion callbacks before it joins the core. Appearing and
 * disappearing each go out as one group of calls whose completion reports back to the entity,
 * while appeared, disappeared and hide pass an empty callback. Each hook runs the base version
 * before it fires.
 */
#include "modules/objecteffects/EffectTriggerEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectEventType.h"

#include <array>
#include <span>

namespace WispModules::ObjectEffects {

void EffectTriggerEntity::Setup() {
    // Everything first, the core last: joining the core may set the core up, which tells this member to
    // hide at once (a trigger set up before its core, by someone asking it to appear).
    isVisible_ = EffectEventType::GetEventTypeByName(EffectEventType::kIsVisible);
    appearing_ = EffectEventType::GetEventTypeByName(EffectEventType::kAppearing);
    appeared_ = EffectEventType::GetEventTypeByName(EffectEventType::kAppeared);
    disappearing_ = EffectEventType::GetEventTypeByName(EffectEventType::kDisappearing);
    disappeared_ = EffectEventType::GetEventTypeByName(EffectEventType::kDisappeared);
    hidden_ = EffectEventType::GetEventTypeByName(EffectEventType::kHidden);
    // The effects may end after this member is gone (they complete when destroyed).
    engine::Ref<EffectTriggerEntity> self(this);
    completeAppearing_ = [self] {
        if (EffectTriggerEntity* me = self.Get()) me->CompleteAppearing();
    };
    completeDisappearing_ = [self] {
        if (EffectTriggerEntity* me = self.Get()) me->CompleteDisappearing();
    };
    Entity::Setup();
}

void EffectTriggerEntity::Fire(std::span<const EffectCall> calls, const std::function<void()>& onDone) {
    EffectEventSystem::FireEffects(gameObject(), onDone, calls);
}

void EffectTriggerEntity::FireTransition(bool appearing) {
    const bool instant = isInstant();
    std::array<EffectCall, 2 + kMaxExtraCalls> calls{};
    // The multiplier of isVisible_ carries the direction, 1 or 0; the second call can stay at 1
    // because its event type already tells the direction.
    calls[0] = {isVisible_, appearing ? 1.0f : 0.0f, instant};
    calls[1] = {appearing ? appearing_ : disappearing_, 1.0f, instant};
    // Extras are written straight into the array behind the two plain calls. The returned count
    // sets the length of the span fired below, so one extra makes 3 calls; an override must return
    // 0 to kMaxExtraCalls.
    const int extra = ExtraCalls(appearing, instant,
                                 std::span<EffectCall, kMaxExtraCalls>(calls.data() + 2, kMaxExtraCalls));
    Fire(std::span<const EffectCall>(calls.data(), static_cast<std::size_t>(2 + extra)),
         appearing ? completeAppearing_ : completeDisappearing_);
}

void EffectTriggerEntity::EntityAppearing() {
    Entity::EntityAppearing();
    FireTransition(true);
}

void EffectTriggerEntity::EntityAppeared() {
    Entity::EntityAppeared();
    const EffectCall call{appeared_, 1.0f, isInstant()};
    Fire({&call, 1}, {});
}

void EffectTriggerEntity::EntityDisappearing() {
    Entity::EntityDisappearing();
    FireTransition(false);
}

void EffectTriggerEntity::EntityDisappeared() {
    Entity::EntityDisappeared();
    const EffectCall call{disappeared_, 1.0f, isInstant()};
    Fire({&call, 1}, {});
}

void EffectTriggerEntity::EntityHide() {
    Entity::EntityHide();
    // Visibility drops to 0 as an instant call, but hidden_ is fired as a normal one, so reactions
    // that skip instant calls, such as a sound with playIfInstant off, can still answer it.
    const std::array<EffectCall, 2> calls{{{isVisible_, 0.0f, true}, {hidden_, 1.0f, false}}};
    Fire(calls, {});
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectTriggerEntity, "EffectTriggerEntity")
