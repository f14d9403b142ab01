/*
 * Scales a rectangle's size delta by the float value, starting from the delta recorded at set-up
 * so that repeated writes do not compound.
 */
#include "modules/objecteffects/EffectRectTransform.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectRectTransform::Reflect(engine::Reflector& r) {
    EffectFloat::Reflect(r);
    r.Field("applySize", applySize);
}

void EffectRectTransform::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), rectTransform, true, false);
    // Recorded ahead of the base set-up: a value applied before this would be multiplied by a zero
    // delta.
    defaultSizeDelta = rectTransform->sizeDelta();
    EffectFloat::OnSetupSettings();
}

void EffectRectTransform::ApplyFloat(float v) {
    if (!rectTransform) return;
    // A disabled axis gets factor 1. With only x enabled, a delta of 200 by 50 at value 0.5
    // becomes 100 by 50.
    const engine::Vector2 s(applySize.x ? v : 1.0f, applySize.y ? v : 1.0f);
    rectTransform->SetSizeDelta(defaultSizeDelta * s);
    engine::Transform* parent = transform().parent();
    engine::RectTransform* parentRect =
        parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The rebuild starts at the parent so that siblings can shift too; without a parent rectangle
    // it starts at this one.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parentRect ? *parentRect : *rectTransform);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectRectTransform, "EffectRectTransform")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectRectTransformAsset, "EffectRectTransformAsset")
