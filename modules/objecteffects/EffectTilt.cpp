/*
 * Feeds a float effect into one rotation slot of the object's shared multi-transformer, obtained
 * at set-up and given back on destruction.
 */
#include "modules/objecteffects/EffectTilt.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::ObjectEffects {

void EffectTilt::Reflect(engine::Reflector& r) {
    EffectFloat::Reflect(r);
    r.Field("eulerOffset", eulerOffset);
}

void EffectTilt::OnSetupSettings() {
    UtilityCollection::ObjectExtensionMethods::ConfirmComponent(gameObject(), multiTransform, true, true);
    // Must come before the base set-up, since ApplyFloat ignores values while `rotation` is empty.
    rotation = multiTransform->AddNewRotation();
    EffectFloat::OnSetupSettings();
}

void EffectTilt::ApplyFloat(float v) {
    // An eulerOffset of (0, 0, 30) at v = 0.5 gives a turn of 15 degrees about z.
    if (rotation) rotation->value = engine::QuaternionEuler(eulerOffset * v);
}

void EffectTilt::OnDestroy() {
    if (rotation && multiTransform) multiTransform->RemoveRotation(rotation);
    rotation.reset();
    EffectFloat::OnDestroy();
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectTilt, "EffectTilt")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectTiltAsset, "EffectTiltAsset")
