#include "modules/objecteffects/EffectTriggerEntity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectEventType.h"

#include <span>

namespace WispModules::ObjectEffects {

void EffectTriggerEntity::Setup() {
    Entity::Setup();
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
}

void EffectTriggerEntity::Fire(std::array<EffectCall, 2> calls, int count,
                               const std::function<void()>& onDone) {
    EffectEventSystem::FireEffects(
        gameObject(), onDone, std::span<const EffectCall>(calls.data(), static_cast<std::size_t>(count)));
}

void EffectTriggerEntity::EntityAppearing() {
    Entity::EntityAppearing();
    const bool instant = isInstant();
    Fire({{{isVisible_, 1.0f, instant}, {appearing_, 1.0f, instant}}}, 2, completeAppearing_);
}

void EffectTriggerEntity::EntityAppeared() {
    Entity::EntityAppeared();
    Fire({{{appeared_, 1.0f, isInstant()}}}, 1, {});
}

void EffectTriggerEntity::EntityDisappearing() {
    Entity::EntityDisappearing();
    const bool instant = isInstant();
    Fire({{{isVisible_, 0.0f, instant}, {disappearing_, 1.0f, instant}}}, 2, completeDisappearing_);
}

void EffectTriggerEntity::EntityDisappeared() {
    Entity::EntityDisappeared();
    Fire({{{disappeared_, 1.0f, isInstant()}}}, 1, {});
}

void EffectTriggerEntity::EntityHide() {
    Entity::EntityHide();
    Fire({{{isVisible_, 0.0f, true}, {hidden_, 1.0f, false}}}, 2, {});
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectTriggerEntity, "EffectTriggerEntity")
