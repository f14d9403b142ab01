/*
 * Copies the reflected sort mode and axis to the camera on the same object, once, in Awake. Later
 * changes to these fields do not reach the camera through this component.
 */
#include "modules/utilitypresentation/CameraSortingMode.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

namespace WispModules::UtilityCollection {

void CameraSortingMode::Reflect(engine::Reflector& r) {
    r.Field("sortMode", sortMode);
    r.Field("sortAxis", sortAxis);
}

void CameraSortingMode::Awake() {
    // sortingCamera is not reflected; it is filled here, and without a camera the settings are
    // simply not applied.
    sortingCamera = gameObject().GetComponent<engine::Camera>();
    if (engine::Camera* camera = sortingCamera.Get()) {
        camera->transparencySortMode = sortMode;
        camera->transparencySortAxis = sortAxis;
    }
}

}  // namespace WispModules::UtilityCollection

MOODSLOPE_COMPONENT_NAMED(WispModules::UtilityCollection::CameraSortingMode, "CameraSortingMode")
