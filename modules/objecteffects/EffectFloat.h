#pragma once
// The float effect, the pattern of the value kinds: a reaction sets a new target between the
// settings' default and the reaction's target by the fired multiplier, the value moves there
// as an accelerated value every frame, and the reaction completes when it arrives. Kinds that
// write the value somewhere override ApplyFloat.

#include "modules/dynamicvariables/AcceleratedValue.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/dynamicvariables/ValueReference.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

namespace WispModules::ObjectEffects {

class EffectFloatReaction : public EffectReaction {
public:
    DynamicVariables::FloatReference target;
    /// Multiplies the component's time while this reaction moves the value.
    float speedMult = 1.0f;
    /// Jump to the target without motion.
    bool instant = false;
    void Reflect(engine::Reflector& r);
};

class EffectFloatSettings : public EffectSettingsProgress<EffectFloatReaction> {
public:
    DynamicVariables::FloatReference defaultValue;
    DynamicVariables::AcceleratedSettingsReference acceleration;
    DynamicVariables::OptionalFloat minimumLimit;
    DynamicVariables::OptionalFloat maximumLimit;
    void Reflect(engine::Reflector& r);
};

class EffectFloat;
class EffectFloatAsset;
class EffectFloatVR
    : public EffectSettingsReference<EffectFloatSettings,
                                     EffectAssetOf<EffectFloatSettings, EffectFloatReaction>> {};

class EffectFloat : public EffectBehaviour<EffectFloatSettings, EffectFloatReaction, EffectFloatVR> {
public:
    float speedMult = 1.0f;
    DynamicVariables::AcceleratedValue value;
    /// Authored: a multiplier of 1 heads for the default and 0 for the reaction's target.
    bool inverted = false;

    /// Writes the current value again.
    void Refresh() override { ApplyFloat(value.value); }
    void Update() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectFloatReaction& reaction, float multiplier, bool instant) override;
    /// Where the value goes; the plain float effect keeps it to itself.
    virtual void ApplyFloat(float v) { (void)v; }
    /// After an instant jump.
    virtual void SetInstantly() {}
};

class EffectFloatAsset
    : public EffectAssetFor<EffectFloat, EffectFloatSettings, EffectFloatReaction, EffectFloatVR> {};

}  // namespace WispModules::ObjectEffects
