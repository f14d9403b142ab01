/*
 * Steers a lasting shake by moving its frequency, strength and angle as three separate accelerated
 * values. Set-up creates them at the settings' start values, a reaction retargets those it uses,
 * and Update advances them together and hands them to the source. The reaction completes when all
 * three are at their targets.
 */
#include "modules/objecteffects/EffectScreenShakeSource.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectScreenShakeSourceReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("frequencyMultiplier", frequencyMultiplier);
    r.Field("strengthMultiplier", strengthMultiplier);
    r.Field("angle", angle);
    r.Field("speedMult", speedMult);
    r.Field("instant", instant);
}

void EffectScreenShakeSourceSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("startFrequencyMultiplier", startFrequencyMultiplier);
    r.Field("startStrengtMultiplier", startStrengtMultiplier);
    r.Field("startAngle", startAngle);
    r.Field("frequencyMultiplierSpeed", frequencyMultiplierSpeed);
    r.Field("strengthMultiplierSpeed", strengthMultiplierSpeed);
    r.Field("angleSpeed", angleSpeed);
}

void EffectScreenShakeSource::OnSetupSettings() {
    const EffectScreenShakeSourceSettings& s = *typedSettings();
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), screenShakeSource, true, true);
    frequencyMultiplier =
        DynamicVariables::AcceleratedValue(s.startFrequencyMultiplier, s.frequencyMultiplierSpeed);
    // Frequency and strength are limited to 0 from below; the angle gets no limit, since a
    // negative turn is meaningful.
    frequencyMultiplier.SetMinimumLimit(0.0f);
    strengthMultiplier =
        DynamicVariables::AcceleratedValue(s.startStrengtMultiplier, s.strengthMultiplierSpeed);
    strengthMultiplier.SetMinimumLimit(0.0f);
    angle = DynamicVariables::AcceleratedValue(s.startAngle, s.angleSpeed);
}

void EffectScreenShakeSource::TriggerReactionEffects(const EffectScreenShakeSourceReaction& reaction,
                                                     float multiplier, bool instant) {
    if (!hasSetupSettings) return CompleteEffect();
    // One speed serves all three values, so a new reaction also changes the pace of a value it
    // does not retarget and that is still moving.
    speedMult = reaction.speedMult;
    const bool jump = instant || reaction.instant;
    const auto apply = [&](DynamicVariables::AcceleratedValue& value,
                           const DynamicVariables::OptionalFloat& to) {
        // A value not in use keeps its earlier target and any motion toward it, even when the
        // reaction jumps.
        if (!to.inUse) return;
        if (jump) {
            value.ResetValue(to.value() * multiplier);
        } else {
            // The target is scaled from zero, not from the start value: a strength of 2 fired at
            // 0.5 heads for 1, and fired at 0 it heads for 0.
            value.SetTarget(to.value() * multiplier);
        }
    };
    apply(frequencyMultiplier, reaction.frequencyMultiplier);
    apply(strengthMultiplier, reaction.strengthMultiplier);
    apply(angle, reaction.angle);
    // A jump has to be written here, because Update returns early once everything is at its target
    // and would not pass the new values on.
    if (jump) Write();
    // If an unused value is still moving after a jump, the component keeps running and completion
    // waits for that value as well.
    SetRunning(!AtTargets());
    if (AtTargets()) CompleteEffect();
}

void EffectScreenShakeSource::Update() {
    if (!hasSetupSettings || AtTargets()) return;
    const float dt = deltaTime() * speedMult;
    frequencyMultiplier.Update(dt);
    strengthMultiplier.Update(dt);
    angle.Update(dt);
    Write();
    // Checked after the write, so the source has received the final values before the completion
    // is reported.
    if (AtTargets()) {
        SetRunning(false);
        CompleteEffect();
    }
}

void EffectScreenShakeSource::Write() {
    if (screenShakeSource)
        screenShakeSource->UpdateShake(frequencyMultiplier.value, strengthMultiplier.value, angle.value);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectScreenShakeSource, "EffectScreenShakeSource")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectScreenShakeSourceAsset,
                      "EffectScreenShakeSourceAsset")
