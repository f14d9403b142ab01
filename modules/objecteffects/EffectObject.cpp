/*
 * Registers the group marker as a component and reflects its one authored field, the choice of
 * interface time.
 */
#include "modules/objecteffects/EffectObject.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::ObjectEffects {

void EffectObject::Reflect(engine::Reflector& r) {
    r.Field("interfaceTime", interfaceTime);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectObject, "EffectObject")
