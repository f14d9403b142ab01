/*
 * Drives a single float toward a reaction's target with acceleration and passes each new value to
 * ApplyFloat. Set-up builds the value from the settings, a reaction retargets it or jumps to the
 * end, and Update moves it until it arrives. Both paths report completion once the target is
 * reached.
 */
#include "modules/objecteffects/EffectFloat.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectFloatReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("target", target);
    r.Field("speedMult", speedMult);
    r.Field("instant", instant);
}

void EffectFloatSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("defaultValue", defaultValue);
    r.Field("acceleration", acceleration);
    r.Field("minimumLimit", minimumLimit);
    r.Field("maximumLimit", maximumLimit);
}

void EffectFloat::Reflect(engine::Reflector& r) {
    EffectBehaviour::Reflect(r);
    r.Field("inverted", inverted);
}

void EffectFloat::OnSetupSettings() {
    const EffectFloatSettings& s = *typedSettings();
    // A new value drops any motion and limits left from an earlier set-up.
    value = DynamicVariables::AcceleratedValue(s.defaultValue.value(), s.acceleration);
    if (s.minimumLimit.inUse) value.SetMinimumLimit(s.minimumLimit.value());
    if (s.maximumLimit.inUse) value.SetMaximumLimit(s.maximumLimit.value());
    ApplyFloat(value.value);
}

void EffectFloat::TriggerReactionEffects(const EffectFloatReaction& reaction, float multiplier,
                                         bool instant) {
    const EffectFloatSettings* s = typedSettings();
    // Completes even though nothing can move, so a caller waiting on this effect is not held up.
    if (!s || !hasSetupSettings) return CompleteEffect();
    speedMult = reaction.speedMult;
    const float k = inverted ? 1.0f - multiplier : multiplier;
    const float from = s->defaultValue.value();
    // From a default of 2 to a target of 10, a multiplier of 0.25 gives 2 + 0.25 * 8 = 4;
    // inverted, k is 0.75 and the result 8.
    const float target = from + k * (reaction.target.value() - from);
    if (instant || reaction.instant) {
        value.ResetValue(target);
        ApplyFloat(value.value);
        SetInstantly();
        SetRunning(false);
        CompleteEffect();
        return;
    }
    value.SetTarget(target);
    // Update returns early for a value at rest, so a reaction that asks for the present value has
    // to complete here.
    if (value.atTarget()) {
        SetRunning(false);
        CompleteEffect();
    } else {
        SetRunning(true);
    }
}

void EffectFloat::Update() {
    if (!hasSetupSettings || value.atTarget()) return;
    // The multiplier scales time, not distance: at 2, a frame of 0.02 s advances the motion by
    // 0.04 s.
    value.Update(deltaTime() * speedMult);
    ApplyFloat(value.value);
    if (value.atTarget()) {
        SetRunning(false);
        CompleteEffect();
    }
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectFloat, "EffectFloat")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectFloatAsset, "EffectFloatAsset")
