#include "game/ui/ScreenInteraction_Restart.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/scenecontrol/SceneController.h"

MOODSLOPE_COMPONENT(ScreenInteraction_Restart)

void ScreenInteraction_Restart::InteractRelease() {
    // A restart is a scene change like any other: behind the transition's curtain, with its
    // fades. A second press while one runs gives no second curtain.
    auto* control = WispModules::SceneControl::SceneController::instance();
    if (control->isBusy()) return;
    if (control->mainScene) {
        control->RestartMainScene();
        return;
    }
    // A scene started on its own (no scene asset names it) is loaded again directly.
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    engine::Scene* active = scenes.activeScene();
    if (!active || active->buildIndex() < 0) {
        engine::Log::Warning("{} restart: the active scene is not in the scene list", gameObject().name());
        return;
    }
    scenes.LoadSceneAsync(active->buildIndex());
}
