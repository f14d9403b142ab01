/*
 * Feeds a float effect into one scale slot of the object's shared multi-transformer: set-up
 * obtains the slot, each new value rewrites it, and destruction takes it back out.
 */
#include "modules/objecteffects/EffectSize.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectSize::Reflect(engine::Reflector& r) {
    EffectFloat::Reflect(r);
    r.Field("defaultScale", defaultScale);
    r.Field("applyScale", applyScale);
}

void EffectSize::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), multiTransform, true, true);
    // The slot is taken before the base set-up because ApplyFloat drops any value that arrives
    // while `scale` is empty.
    scale = multiTransform->AddNewScale();
    EffectFloat::OnSetupSettings();
    multiTransform->UpdateTransform();
}

void EffectSize::ApplyFloat(float v) {
    if (!scale) return;
    // A disabled axis gets the factor 1: with v = 0.5, y disabled and a defaultScale of 2 on each
    // axis, the slot holds (1, 2, 1).
    const engine::Vector3 s(applyScale.x ? v : 1.0f, applyScale.y ? v : 1.0f, applyScale.z ? v : 1.0f);
    scale->value = defaultScale * s;
}

void EffectSize::SetInstantly() {
    if (multiTransform) multiTransform->UpdateTransform();
}

void EffectSize::OnDestroy() {
    if (scale && multiTransform) multiTransform->RemoveScale(scale);
    scale.reset();
    EffectFloat::OnDestroy();
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectSize, "EffectSize")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectSizeAsset, "EffectSizeAsset")
