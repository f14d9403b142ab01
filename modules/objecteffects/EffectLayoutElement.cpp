/*
 * Drives an element's layout sizes from the float value. Set-up records the sizes the element
 * holds, and later writes work from those records instead of the current sizes, so repeated writes
 * do not pile up. A write ends by asking for a layout rebuild.
 */
#include "modules/objecteffects/EffectLayoutElement.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectLayoutElement::Reflect(engine::Reflector& r) {
    EffectFloat::Reflect(r);
    r.Field("minWidth", minWidth);
    r.Field("minHeight", minHeight);
    r.Field("preferredWidth", preferredWidth);
    r.Field("preferredHeight", preferredHeight);
}

void EffectLayoutElement::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), layoutElement, true, true);
    baseMinWidth = layoutElement->minWidth;
    baseMinHeight = layoutElement->minHeight;
    basePreferredWidth = layoutElement->preferredWidth;
    basePreferredHeight = layoutElement->preferredHeight;
    // The base set-up comes after the recording, so a value it might write through ApplyFloat
    // already finds the sizes to start from.
    EffectFloat::OnSetupSettings();
}

void EffectLayoutElement::ApplyFloat(float v) {
    if (!layoutElement) return;
    const auto move = [v](float& field, float base, const DynamicVariables::OptionalFloat& to) {
        // Plain interpolation without a clamp: from a base of 100 toward 160, a value of 0.25
        // gives 115 and 1.5 overshoots to 190. A size not in use keeps whatever the element has.
        if (to.inUse) field = base + (to.value() - base) * v;
    };
    move(layoutElement->minWidth, baseMinWidth, minWidth);
    move(layoutElement->minHeight, baseMinHeight, minHeight);
    move(layoutElement->preferredWidth, basePreferredWidth, preferredWidth);
    move(layoutElement->preferredHeight, basePreferredHeight, preferredHeight);
    // The layout around it reads the new sizes on its next pass.
    if (auto* rect = layoutElement->gameObject().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectLayoutElement, "EffectLayoutElement")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectLayoutElementAsset, "EffectLayoutElementAsset")
