/*
 * Passes a direction to the effects by raising useDirection around the ordinary start call, during
 * which ExtraCalls must be asked for its additions. Setup looks up the three event types
 * beforehand.
 */
#include "modules/objecteffects/DirectionalEntity.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectEventType.h"

namespace WispModules::ObjectEffects {

void DirectionalEntity::Setup() {
    EffectTriggerEntity::Setup();
    increase_ = EffectEventType::GetEventTypeByName(EffectEventType::kIncrease);
    decrease_ = EffectEventType::GetEventTypeByName(EffectEventType::kDecrease);
    set_ = EffectEventType::GetEventTypeByName(EffectEventType::kSet);
}

void DirectionalEntity::StartAppearingInDirection(int direction) {
    currentDirection = direction;
    useDirection = true;
    StartAppearing();
    // currentDirection keeps its value, so clearing the flag is what stops a later plain start
    // from adding directional calls.
    useDirection = false;
}

void DirectionalEntity::StartDisappearingInDirection(int direction) {
    currentDirection = direction;
    useDirection = true;
    StartDisappearing();
    useDirection = false;
}

int DirectionalEntity::ExtraCalls(bool appearing, bool instant, std::span<EffectCall, kMaxExtraCalls> extra) {
    if (!useDirection || currentDirection == 0) return 0;
    const float d = static_cast<float>(currentDirection);
    extra[0] = {currentDirection > 0 ? increase_ : decrease_, 1.0f, instant};
    if (!appearing) {
        extra[1] = {set_, d, instant};
        return 2;
    }
    // With direction -1 this sets 1 instantly and then 0, so the jump must come before the move.
    extra[1] = {set_, -d, true};
    extra[2] = {set_, 0.0f, instant};
    return 3;
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::DirectionalEntity, "DirectionalEntity")
