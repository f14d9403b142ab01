#pragma once
// A scene the game can switch to: which scene (by name or path in the scene list), whether it
// replaces the main scene through a transition (single) or is added at once (additive), and
// the name shown while it loads.
//
// Authored under assets/data/scenes: {"type": "SceneAsset", "scene": {"name": "game"},
// "loadSceneMode": "single", "friendlyName": "The slopes"}.

#include "engine/core/SceneManager.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/Reflector.h"
#include "modules/cacheutility/CacheObject.h"

#include <string>

namespace WispModules::SceneControl {

class SceneTransition;

/// A scene of the scene list, by name (or by its path when no name is given).
struct SceneReference {
    std::string name;
    std::string path;

    /// Its position in the runtime's scene list, or -1 when it is not there.
    int buildIndex() const;
    void Reflect(engine::Reflector& r) {
        r.Field("name", name);
        r.Field("path", path);
    }
};

/// Run-time state: whether the scene is loaded right now.
struct SceneCache : CacheUtility::ICache {
    bool active = false;
};

class SceneAsset final : public CacheUtility::CacheObject<SceneCache> {
public:
    SceneReference _scene;
    engine::LoadSceneMode _loadSceneMode = engine::LoadSceneMode::single;
    std::string _friendlyName;

    engine::LoadSceneMode loadSceneMode() const { return _loadSceneMode; }
    const std::string& friendlyName() const { return _friendlyName; }
    int buildIndex() const { return _scene.buildIndex(); }
    /// The scene's name in the list (the reference's name, else the listed name of its path).
    std::string sceneName() const;
    bool isActive() { return cache().active; }
    void SetActive(bool active) { cache().active = active; }
    /// The transition under way for this scene, or none.
    SceneTransition* activeTransition() const;

    /// Asks the scene controller to load this scene (see SceneController::LoadScene).
    SceneTransition* LoadScene(bool loadImmediately, const SceneReference* transitionScene = nullptr);

    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::SceneControl

MOODSLOPE_ENUM_NAMES(engine::LoadSceneMode, "single", "additive");
