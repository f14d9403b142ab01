/*
 * Loads the target scene asset when the control is released; with no target set it logs an error
 * and stays in the current scene.
 */
#include "modules/scenecontrol/ScreenInteraction_SceneSwap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/scenecontrol/SceneAsset.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::SceneControl::ScreenInteraction_SceneSwap,
                          "ScreenInteraction_SceneSwap")

namespace WispModules::SceneControl {

void ScreenInteraction_SceneSwap::InteractRelease() {
    // The target is a reflected field that may be left empty, which shows up only on release.
    if (!targetScene) {
        engine::Log::Error("ScreenInteraction_SceneSwap on '{}' has no targetScene", gameObject().name());
        return;
    }
    targetScene->LoadScene(false, nullptr);
}

void ScreenInteraction_SceneSwap::Reflect(engine::Reflector& r) {
    r.Field("targetScene", targetScene);
}

}  // namespace WispModules::SceneControl
