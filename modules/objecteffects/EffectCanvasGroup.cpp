/*
 * Eases a canvas group's alpha toward a target set by the latest reaction. Set-up starts alpha and
 * target at the default, so nothing moves until a reaction changes the target. Update then closes
 * the gap frame by frame, and a reaction that arrives mid-fade carries on from the current alpha.
 */
#include "modules/objecteffects/EffectCanvasGroup.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectCanvasGroupSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("defaultAlpha", defaultAlpha);
    r.Field("alphaSpeed", alphaSpeed);
}

void EffectCanvasGroup::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), canvasGroup, true, false);
    alpha = target = typedSettings()->defaultAlpha;
    Write();
}

void EffectCanvasGroup::TriggerReactionEffects(const EffectFloatReaction& reaction, float multiplier,
                                               bool instant) {
    const EffectCanvasGroupSettings* s = typedSettings();
    if (!s || !hasSetupSettings) return CompleteEffect();
    speedMult = reaction.speedMult;
    // With a default of 1 and a reaction target of 0, a multiplier of 0.25 gives 1 + (0 - 1) *
    // 0.25 = 0.75.
    target = s->defaultAlpha + (reaction.target.value() - s->defaultAlpha) * multiplier;
    if (instant || reaction.instant) {
        alpha = target;
        Write();
    }
    SetRunning(alpha != target);
    if (alpha == target) CompleteEffect();
}

void EffectCanvasGroup::Update() {
    if (!hasSetupSettings || alpha == target) return;
    alpha = typedSettings()->alphaSpeed.Move(alpha, target, deltaTime() * speedMult);
    Write();
    if (alpha == target) {
        // Cleared before completing, since completion may run a callback that fires this effect
        // again.
        SetRunning(false);
        CompleteEffect();
    }
}

void EffectCanvasGroup::Write() {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectCanvasGroup, "EffectCanvasGroup")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectCanvasGroupAsset, "EffectCanvasGroupAsset")
