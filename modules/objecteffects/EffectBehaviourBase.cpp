/*
 * Ties an effect component to the effect object whose events it answers. Setup chooses the clock,
 * lets the kind prepare itself and then adds the hook; OnDestroy takes the hook away again.
 * SetRunning keeps this component's share of the event system's running count.
 */
#include "modules/objecteffects/EffectBehaviourBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "modules/objecteffects/EffectEventSystem.h"
#include "modules/objecteffects/EffectObject.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

namespace oem = UtilityCollection::ObjectExtensionMethods;

float EffectBehaviourBase::deltaTime() const {
    return oem::GetDeltaTime(useTimeScale);
}

void EffectBehaviourBase::Setup() {
    if (hasSetup) return;
    // Set first, so a call that comes back here during OnSetup returns at once.
    hasSetup = true;
    engine::GameObject& target = EffectEventSystem::EffectObjectOf(gameObject());
    const EffectObject* group = target.GetComponent<EffectObject>();
    useTimeScale = group && group->interfaceTime ? UtilityCollection::TimeType::interfaceDeltaTime
                                                 : oem::GetTimeType(*this);
    OnSetup();
    effectObject = &target;
    hookedAt_ = &target;
    // Hooked only after OnSetup, so the component is prepared before it joins the cache.
    EffectEventSystem::AddEffectHook(target, *this);
}

void EffectBehaviourBase::OnDestroy() {
    SetRunning(false);
    if (hookedAt_ && engine::Runtime::Exists()) EffectEventSystem::RemoveEffectHook(hookedAt_, *this);
    hookedAt_ = nullptr;
    effectObject = nullptr;
}

void EffectBehaviourBase::SetRunning(bool isRunning) {
    // Repeated calls with the same state change nothing, so a component adds at most 1 to the
    // count however many reactions overlap.
    if (running_ == isRunning || !engine::Runtime::Exists()) return;
    EffectEventSystem* system = engine::Runtime::Current().FindSystem<EffectEventSystem>();
    if (!system) return;
    running_ = isRunning;
    system->running += isRunning ? 1 : -1;
}

}  // namespace WispModules::ObjectEffects
