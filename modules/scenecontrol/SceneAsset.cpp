/*
 * Resolves a scene reference to a build index, the key the scene controller files its transitions
 * under, and passes load requests on to that controller.
 */
#include "modules/scenecontrol/SceneAsset.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/scenecontrol/SceneController.h"

MOODSLOPE_ASSET_NAMED(WispModules::SceneControl::SceneAsset, "SceneAsset")

namespace WispModules::SceneControl {

int SceneReference::buildIndex() const {
    if (!engine::Runtime::Exists()) return -1;
    const engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    // A name decides alone: if it is not in the list, the path is not tried.
    if (!name.empty()) return scenes.BuildIndexOf(name);
    const auto& list = scenes.sceneList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!path.empty() && list[i].path == path) return static_cast<int>(i);
    return -1;
}

std::string SceneAsset::sceneName() const {
    if (!_scene.name.empty()) return _scene.name;
    // An index of 0 or more also proves that a runtime exists, which the lookup below relies on.
    // Otherwise the name comes back empty.
    const int index = buildIndex();
    if (index < 0) return {};
    return engine::Runtime::Current().scenes().sceneList()[static_cast<std::size_t>(index)].name;
}

SceneTransition* SceneAsset::activeTransition() const {
    // Tests for the controller first, so that merely asking does not create one.
    return SceneController::exists() ? SceneController::instance()->GetTransition(*this) : nullptr;
}

SceneTransition* SceneAsset::LoadScene(bool loadImmediately, const SceneReference* transitionScene) {
    return SceneController::instance()->LoadScene(*this, loadImmediately, transitionScene);
}

void SceneAsset::Reflect(engine::Reflector& r) {
    r.Field("scene", _scene);
    r.Field("loadSceneMode", _loadSceneMode);
    r.Field("friendlyName", _friendlyName);
}

}  // namespace WispModules::SceneControl
