#pragma once
// An effect component with settings: it finds its object's EffectController, registers with it
// under the settings object it uses, and builds its runtime state from the settings once.

#include "engine/core/Ref.h"
#include "modules/objecteffects/EffectBehaviourBase.h"
#include "modules/objecteffects/EffectSettings.h"

namespace WispModules::ObjectEffects {

class EffectController;

class EffectBehaviourSettings : public EffectBehaviourBase {
public:
    engine::Ref<EffectController> effectController;
    /// The controller created this component from an asset.
    bool isAssetCreated = false;
    /// The controller confirmed its asset during the current verification.
    bool isVerified = false;
    bool hasSetupSettings = false;

    /// The settings object in use, or nullptr.
    virtual EffectSettings* settingsValue() const = 0;
    /// Once settings exist: registers with the controller and builds the runtime state.
    void SetupSettings();

    void OnDestroy() override;

protected:
    void OnSetup() override;
    virtual void OnSetupSettings() {}
    /// Called when this component's reaction is over (or, destroyed, when it must let go).
    virtual void CompleteEffect() {}
    /// True when the settings are bound to an asset that is missing (reported once).
    bool ReportDanglingSettings(bool dangling);

private:
    bool reportedDangling_ = false;
};

}  // namespace WispModules::ObjectEffects
