#include "game/ui/ScreenInteraction_Restart.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT(ScreenInteraction_Restart)

void ScreenInteraction_Restart::InteractRelease() {
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    engine::Scene* active = scenes.activeScene();
    if (!active || active->buildIndex() < 0) {
        engine::Log::Warning("{} restart: the active scene is not in the scene list", gameObject().name());
        return;
    }
    scenes.LoadSceneAsync(active->buildIndex());
}
