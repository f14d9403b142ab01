/*
 * Blinks the alpha of whatever renderers and groups its object has. Set-up finds them and takes a
 * base alpha, a reaction copies its values and chooses the starting side, and Update flips between
 * the sides on a timer until the count runs out. Write applies the current alpha to the targets
 * found.
 */
#include "modules/objecteffects/EffectBlink.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

namespace {
constexpr const char* kMaterialColor = "_Color";
}  // namespace

void EffectBlinkReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("blinkCount", blinkCount);
    r.Field("blinkInterval", blinkInterval);
    r.Field("consistentInterval", consistentInterval);
    r.Field("blinkOffAlphaRange", blinkOffAlphaRange);
    r.Field("blinkOnAlphaRange", blinkOnAlphaRange);
    r.Field("finishAlpha", finishAlpha);
}

void EffectBlinkSettings::Reflect(engine::Reflector& r) {
    EffectSettingsProgress::Reflect(r);
    r.Field("defaultAlpha", defaultAlpha);
}

void EffectBlink::OnSetupSettings() {
    engine::GameObject& object = gameObject();
    canvasGroup = object.GetComponent<engine::CanvasGroup>();
    spriteRenderer = object.GetComponent<engine::SpriteRenderer>();
    graphic = object.GetComponent<engine::Graphic>();
    meshRenderer = object.GetComponent<engine::MeshRenderer>();
    // The last target found gives the base.
    if (canvasGroup) baseAlpha = canvasGroup->alpha;
    if (spriteRenderer) baseAlpha = spriteRenderer->color.a;
    if (graphic) baseAlpha = graphic->color.a;
    if (meshRenderer) baseAlpha = meshRenderer->material()->GetColor(kMaterialColor).a;
}

void EffectBlink::TriggerReactionEffects(const EffectBlinkReaction& reaction, float multiplier,
                                         bool instant) {
    (void)multiplier;
    if (instant || !hasSetupSettings) return CompleteEffect();
    activeReaction = reaction;
    EffectBlinkReaction& r = *activeReaction;
    blinks = r.blinkCount.value();
    timer = r.blinkInterval.value();
    // Starts on the side opposite the finish. With 3 blinks, a finish of 1 and an interval of 0.1,
    // the flips go on, off, on, off, on: the count drops on the first, third and fifth, so it ends
    // after about 0.5 seconds.
    completeOnVisible = r.finishAlpha > 0.0f;
    isOn = !completeOnVisible;
    alpha = completeOnVisible ? r.blinkOffAlphaRange.value() : r.blinkOnAlphaRange.value();
    // No blinks means going straight to the finish alpha. The count of 0 or less also keeps Update
    // idle, which ends a sequence that was still running.
    if (blinks <= 0) {
        alpha = r.finishAlpha;
        SetRunning(false);
        Write();
        return CompleteEffect();
    }
    SetRunning(true);
    Write();
}

void EffectBlink::Update() {
    if (blinks <= 0 || !activeReaction) return;
    EffectBlinkReaction& r = *activeReaction;
    timer -= deltaTime();
    if (timer > 0.0f) return;
    // Reusing the constant or the last value drawn avoids a new draw, so a consistent interval
    // stays the one drawn at the start.
    const float kept =
        r.blinkInterval.useConstant ? r.blinkInterval.constant.value() : r.blinkInterval.lastValue;
    // Time past the interval is dropped, not carried over: a frame of 0.35 seconds at an interval
    // of 0.1 still makes one flip.
    timer = r.consistentInterval ? kept : r.blinkInterval.value();
    isOn = !isOn;
    // A blink counts when the flip heads for the finish: on when finishing visible, else off.
    if (isOn == completeOnVisible) --blinks;
    // Alphas are drawn again on each flip, so a range can give every blink another strength. The
    // last flip skips the draw and takes the finish alpha.
    if (blinks > 0) {
        alpha = isOn ? r.blinkOnAlphaRange.value() : r.blinkOffAlphaRange.value();
        Write();
        return;
    }
    alpha = r.finishAlpha;
    Write();
    // Leaves the running count before completing, since the released caller may start another
    // blink at once.
    SetRunning(false);
    CompleteEffect();
}

void EffectBlink::Write() {
    // An alpha of 0.5 on a base of 0.8 writes 0.4. Targets share the one base, so they all receive
    // the same value.
    const float a = alpha * baseAlpha;
    if (canvasGroup) canvasGroup->alpha = a;
    if (spriteRenderer) spriteRenderer->color.a = a;
    if (graphic) graphic->color.a = a;
    if (meshRenderer) {
        // The colour is set as a whole, so it is read back first to keep its red, green and blue.
        engine::Color c = meshRenderer->material()->GetColor(kMaterialColor);
        c.a = a;
        meshRenderer->material()->SetColor(kMaterialColor, c);
    }
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectBlink, "EffectBlink")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectBlinkAsset, "EffectBlinkAsset")
