/*
 * Reflects the two authored fields and registers the component; the write itself is inline in the
 * header, triggered by OnEnable.
 */
#include "modules/dynamicvariables/ModeSetter.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::DynamicVariables {

void ModeSetter::Reflect(engine::Reflector& r) {
    r.Field("modeAsset", modeAsset);
    r.Field("modeValue", modeValue);
}

}  // namespace WispModules::DynamicVariables

MOODSLOPE_COMPONENT_NAMED(WispModules::DynamicVariables::ModeSetter, "ModeSetter")
