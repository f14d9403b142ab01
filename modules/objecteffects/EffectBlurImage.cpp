/*
 * Moves an image's blur radius toward a target and swaps the image's material to match. Set-up
 * remembers the sharp material, a reaction sets the target, and Update moves the radius and
 * completes on arrival. Write alone decides, from the radius, which material is shown during play,
 * and OnDestroy puts the sharp one back.
 */
#include "modules/objecteffects/EffectBlurImage.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/ui/UiSystem.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectBlurImageSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("defaultBlur", defaultBlur);
    r.Field("blurSpeed", blurSpeed);
}

void EffectBlurImage::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), image, true, false);
    // Taken once, before this component has shown its blur copy; it is both the source of that
    // copy and what is restored later.
    if (image) sharpMaterial_ = image->material;
    blur = target = 0.0f;
}

void EffectBlurImage::TriggerReactionEffects(const EffectFloatReaction& reaction, float multiplier,
                                             bool instant) {
    const EffectBlurImageSettings* s = typedSettings();
    if (!s || !hasSetupSettings) return CompleteEffect();
    speedMult = reaction.speedMult;
    // A default of 2 and a reaction target of 10 give 2 + 8 × 0.25 = 4 at a multiplier of 0.25. A
    // multiplier of 0 returns to the default.
    target = s->defaultBlur + (reaction.target.value() - s->defaultBlur) * multiplier;
    if (instant || reaction.instant) {
        blur = target;
        Write();
    }
    SetRunning(blur != target);
    if (blur == target) CompleteEffect();
}

void EffectBlurImage::Update() {
    if (!hasSetupSettings || blur == target) return;
    blur = typedSettings()->blurSpeed.Move(blur, target, deltaTime() * speedMult);
    Write();
    // The comparison is exact, so completion depends on Move landing on the target itself and not
    // merely near it.
    if (blur == target) {
        SetRunning(false);
        CompleteEffect();
    }
}

void EffectBlurImage::Write() {
    engine::UiImage* shown = image.Get();
    if (!shown) return;
    if (blur <= 0.0f) {
        // A material that other code has put on the image in the meantime is left in place.
        if (shown->material == blurMaterial_) shown->material = sharpMaterial_;
        return;
    }
    // Made once and reused by later blurs. An image without a material of its own copies the
    // interface system's, yet gets its null back at radius 0.
    if (!blurMaterial_) {
        // A copy of what the image draws with, so a blur on one image never blurs the others
        // that share the material.
        const engine::Material* base = sharpMaterial_ ? sharpMaterial_ : engine::UiSystem::material();
        blurMaterial_ = base->Clone();
        blurMaterial_->shader = kBlurShader;
    }
    blurMaterial_->SetFloat("_Radius", blur);
    shown->material = blurMaterial_;
}

void EffectBlurImage::OnDestroy() {
    // Done before the base call, which releases the waiting caller, so that caller already finds
    // the image sharp.
    if (engine::UiImage* shown = image.Get(); shown && shown->material == blurMaterial_)
        shown->material = sharpMaterial_;
    EffectBehaviour::OnDestroy();
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectBlurImage, "EffectBlurImage")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectBlurImageAsset, "EffectBlurImageAsset")
