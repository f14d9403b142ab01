#pragma once

#include "modules/scenecontrol/SceneAsset.h"
#include "modules/singletons/Config.h"

namespace WispModules::SceneControl {

/// Packaged as the resource "Config/SceneControlConfig".
class SceneControlConfig final : public Singletons::Config<SceneControlConfig> {
public:
    /// The transition scene main changes go through unless they name another.
    SceneReference _transitionScene;
    const SceneReference& transitionScene() const { return _transitionScene; }

    void Reflect(engine::Reflector& r) override { r.Field("transitionScene", _transitionScene); }
};

}  // namespace WispModules::SceneControl
