/*
 * Runs the shared part of the wave effects: it keeps a phase, a frequency and a strength, and
 * hands each sample to ApplyWave, which the derived kinds override. Set-up loads the defaults, a
 * reaction changes the current and target values, and Update moves the current ones towards their
 * targets. A reaction that has to ease back is completed by Update on the frame of arrival; others
 * are completed as soon as they are applied.
 */
#include "modules/objecteffects/EffectWave.h"

#include "modules/dynamicvariables/RandomValues.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <cmath>

namespace WispModules::ObjectEffects {

namespace {
constexpr float kTurn = 6.2831855f;

// Not clamped: k above 1 goes past b, so Lerp(2, 4, 1.5) is 5.
float Lerp(float a, float b, float k) {
    return a + (b - a) * k;
}
}  // namespace

void EffectWaveReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("hitFrequency", hitFrequency);
    r.Field("hitStrength", hitStrength);
    r.Field("idleFrequency", idleFrequency);
    r.Field("idleStrength", idleStrength);
    r.Field("instant", instant);
    r.Field("restartPhase", restartPhase);
    r.Field("applyMultiplierToFrequency", applyMultiplierToFrequency);
    r.Field("applyMultiplierToStrength", applyMultiplierToStrength);
}

void EffectWaveSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("defaultFrequency", defaultFrequency);
    r.Field("defaultStrength", defaultStrength);
    r.Field("frequencySpeed", frequencySpeed);
    r.Field("strengthSpeed", strengthSpeed);
    r.Field("axisMultiplier", axisMultiplier);
    r.Field("randomStart", randomStart);
}

void EffectWave::OnSetupSettings() {
    // Read without a check, so the settings must be present before set-up runs.
    const EffectWaveSettings& s = *typedSettings();
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), multiTransform, true, true);
    // Current and target start equal, so a new wave has nothing to ease.
    frequency = targetFrequency = s.defaultFrequency.value();
    strength = targetStrength = s.defaultStrength.value();
    if (s.randomStart) t = DynamicVariables::DrawInclusive(0.0f, kTurn);
}

void EffectWave::TriggerReactionEffects(const EffectWaveReaction& reaction, float multiplier, bool instant) {
    const EffectWaveSettings* s = typedSettings();
    // Completed even though nothing plays, so that a caller waiting for this effect is not held
    // up.
    if (!s || !hasSetupSettings) return CompleteEffect();
    // The multiplier blends from the default to the authored value: default 2, authored 4 and
    // multiplier 0.5 give 3. With the flag off the factor is 1 and the authored value applies in
    // full.
    const float mF = reaction.applyMultiplierToFrequency ? multiplier : 1.0f;
    const float mS = reaction.applyMultiplierToStrength ? multiplier : 1.0f;
    const float baseFrequency = s->defaultFrequency.value();
    const float baseStrength = s->defaultStrength.value();
    // Each read of a random value may draw anew: every use reads once.
    if (instant || reaction.instant) {
        // Hit values and restartPhase are passed over here; an idle value not in use leaves its
        // current and target values as they were.
        if (reaction.idleFrequency.inUse)
            frequency = targetFrequency = Lerp(baseFrequency, reaction.idleFrequency.value(), mF);
        if (reaction.idleStrength.inUse)
            strength = targetStrength = Lerp(baseStrength, reaction.idleStrength.value(), mS);
        SetRunning(!AtTargets());
        return CompleteEffect();
    }
    if (reaction.restartPhase) t = 0.0f;
    // A hit moves only the current value. Without an idle value the old target stays, and Update
    // eases back to it.
    if (reaction.hitFrequency.inUse) frequency = Lerp(baseFrequency, reaction.hitFrequency.value(), mF);
    if (reaction.hitStrength.inUse) strength = Lerp(baseStrength, reaction.hitStrength.value(), mS);
    if (reaction.idleFrequency.inUse)
        targetFrequency = Lerp(baseFrequency, reaction.idleFrequency.value(), mF);
    if (reaction.idleStrength.inUse) targetStrength = Lerp(baseStrength, reaction.idleStrength.value(), mS);
    SetRunning(!AtTargets());
    // Only a hit that eases back to an idle value is waited for; an idle change alone eases
    // in over the following frames without holding anyone up.
    const bool easingFrequency =
        reaction.hitFrequency.inUse && reaction.idleFrequency.inUse && frequency != targetFrequency;
    // Hit strength 3 with idle strength 1 at full multiplier leaves strength 3 and target 1, so
    // completion is left to Update.
    const bool easingStrength =
        reaction.hitStrength.inUse && reaction.idleStrength.inUse && strength != targetStrength;
    if (!easingFrequency && !easingStrength) CompleteEffect();
}

void EffectWave::Update() {
    const EffectWaveSettings* s = typedSettings();
    if (!s || !hasSetupSettings) return;
    const float dt = deltaTime();
    // Taken before the moves, so completion comes on the one frame that goes from easing to
    // arrived. The comparison is exact, so it relies on Move landing on the target itself.
    const bool wasEasing = !AtTargets();
    frequency = s->frequencySpeed.Move(frequency, targetFrequency, dt);
    strength = s->strengthSpeed.Move(strength, targetStrength, dt);
    t += frequency * dt;
    // One subtraction is enough while a frame advances less than a full turn: 6.2 plus 0.2 becomes
    // about 0.117.
    if (t > kTurn) t -= kTurn;
    ApplyWave(strength * std::sin(t));
    if (wasEasing && AtTargets()) {
        SetRunning(false);
        CompleteEffect();
    }
}

// Writes the present sample again without advancing the phase.
void EffectWave::Refresh() {
    ApplyWave(strength * std::sin(t));
}

}  // namespace WispModules::ObjectEffects
