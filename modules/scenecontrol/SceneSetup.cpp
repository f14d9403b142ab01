/*
 * Reports the scene asset set in its data to the scene controller on waking, which creates the
 * controller if needed; without an asset it does nothing.
 */
#include "modules/scenecontrol/SceneSetup.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/scenecontrol/SceneAsset.h"
#include "modules/scenecontrol/SceneController.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::SceneSetup, "SceneSetup")

namespace WispModules::SceneControl {

void SceneSetup::Awake() {
    if (thisScene) SceneController::instance()->SetStartingScene(*thisScene);
}

void SceneSetup::Reflect(engine::Reflector& r) {
    r.Field("thisScene", thisScene);
}

}  // namespace WispModules::SceneControl
