/*
 * Drives an animator from fired events. Set-up binds the animator, a reaction writes its parameter
 * and arms a wait, and Update follows the normalised time until the state that was set off has
 * played through. lastTime and awaiting_ carry that wait from the trigger to the following frames.
 */
#include "modules/objecteffects/EffectAnimator.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectAnimatorReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("parameter", parameter);
    r.Field("instant", instant);
}

void EffectAnimator::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), animator, true, true);
}

void EffectAnimator::TriggerReactionEffects(const EffectAnimatorReaction& reaction, float multiplier,
                                            bool instant) {
    if (!hasSetupSettings || !animator) return CompleteEffect();
    // Read before the parameter is written, so it belongs to the state that was already playing.
    lastTime = animator->normalizedTime();
    const DynamicVariables::AnimatorParameter& p = reaction.parameter;
    // A value of 0.8 with a multiplier of 0.25 writes 0.2 + 0.25 × 0.6 = 0.35. Parameters of other
    // types are applied without the multiplier.
    if (p.type == engine::AnimatorParameterType::floatType) {
        // p at a multiplier of 1, 1 − p at 0.
        animator->SetFloat(p.parameterName,
                           (1.0f - p.valueFloat) + multiplier * (2.0f * p.valueFloat - 1.0f));
    } else {
        p.ApplyTo(*animator);
    }
    // An animator without states has nothing to play through: waiting would never end.
    if (animator->states.empty()) return CompleteEffect();
    if (instant || reaction.instant) {
        animator->Play(animator->currentStateName(), 1.0f);
        awaiting_ = false;
        SetRunning(false);
        return CompleteEffect();
    }
    awaiting_ = true;
    SetRunning(true);
}

void EffectAnimator::Update() {
    if (!hasSetupSettings || !animator || !awaiting_) return;
    const float n = animator->normalizedTime();
    // Begun at 0.6, a reading of 0.7 is still the old state, while 0.05 means a new one. A
    // reaction begun at exactly 0 skips this stage and waits for the current state.
    if (n < lastTime) {
        lastTime = 0.0f;  // a new state has started
    } else if (lastTime != 0.0f) {
        return;  // still the state that was playing when the reaction began
    }
    if (n >= 1.0f) {
        // Cleared before completing, because the released caller may fire a reaction that arms the
        // wait again.
        awaiting_ = false;
        SetRunning(false);
        CompleteEffect();
    }
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectAnimator, "EffectAnimator")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectAnimatorAsset, "EffectAnimatorAsset")
