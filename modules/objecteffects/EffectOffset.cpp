/*
 * Slides an object by writing one position entry of its multi-transformer instead of the object's
 * own position. Set-up takes the entry, ApplyFloat overwrites its value, and destruction gives it
 * back.
 */
#include "modules/objecteffects/EffectOffset.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectOffset::Reflect(engine::Reflector& r) {
    EffectFloat::Reflect(r);
    r.Field("offset", offset);
}

void EffectOffset::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), multiTransform, true, true);
    // The entry must exist before the base set-up, since ApplyFloat drops a value that arrives
    // without one.
    position = multiTransform->AddNewPosition();
    EffectFloat::OnSetupSettings();
}

void EffectOffset::ApplyFloat(float v) {
    if (position) position->value = offset * v;
}

void EffectOffset::OnDestroy() {
    if (position && multiTransform) multiTransform->RemovePosition(position);
    position.reset();
    EffectFloat::OnDestroy();
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectOffset, "EffectOffset")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectOffsetAsset, "EffectOffsetAsset")
