#pragma once

#include "engine/core/Component.h"

namespace WispModules::SceneControl {

class SceneAsset;

/// In the scene the game starts in: tells the scene controller which scene that is, so a
/// later restart or change knows what to replace.
class SceneSetup final : public engine::Component {
public:
    SceneAsset* thisScene = nullptr;

    void Awake() override;
    void Reflect(engine::Reflector& r) override;
};

}  // namespace WispModules::SceneControl
