/*
 * Connects an effect component to its settings and its controller. Set-up finds the controller
 * first, then registers and builds the runtime state once settings exist; destruction unregisters
 * before the base removes the hook.
 */
#include "modules/objecteffects/EffectBehaviourSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectBehaviourSettings::OnSetup() {
    effectController = gameObject().GetComponent<EffectController>();
    SetupSettings();
}

void EffectBehaviourSettings::SetupSettings() {
    // Without settings the flag stays false, so a later call can still finish the work.
    if (hasSetupSettings || !settingsValue()) return;
    hasSetupSettings = true;
    if (EffectController* controller = effectController.Get()) controller->RegisterBehaviour(*this);
    OnSetupSettings();
}

bool EffectBehaviourSettings::ReportDanglingSettings(bool dangling) {
    // The warning appears once per component, but the result is returned on every call.
    if (dangling && !reportedDangling_) {
        reportedDangling_ = true;
        engine::Log::Warning("{} on {}: settings.contentObject names no effect asset; it answers no event",
                             TypeName(), gameObject().name());
    }
    return dangling;
}

void EffectBehaviourSettings::OnDestroy() {
    if (EffectController* controller = effectController.Get()) controller->UnregisterBehaviour(*this);
    EffectBehaviourBase::OnDestroy();
}

}  // namespace WispModules::ObjectEffects
