#pragma once
// The launch scene's camera: its orthographic size follows the screen's aspect ratio, from
// a portrait reference to a landscape one (and beyond both, in a straight line). It leads on
// to the next scene on any key or pad button, a click or a touch, or by itself after a while:
// the launch scene is the game's splash, its name card.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
}
namespace WispModules::SceneControl {
class SceneAsset;
}

class LaunchController : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    float portraitBaseCamSize = 10.0f;
    /// Width and height of the reference portrait screen.
    engine::Vector2 portraitBaseDimensions{1080.0f, 1920.0f};
    float landscapeBaseCamSize = 5.0f;
    engine::Vector2 landscapeBaseDimensions{1920.0f, 1080.0f};

    /// The scene the launch leads to (through the transition).
    WispModules::SceneControl::SceneAsset* targetScene = nullptr;
    /// Seconds of real time after which the launch leads on by itself; 0 or less: never.
    float autoLoadNextAfter = 0.0f;

    /// The orthographic size for a screen of this aspect (width / height).
    float CamSizeFor(float aspect) const;
    /// Starts the change to `targetScene` (once; later calls do nothing).
    void LoadNext();

    void Update() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    float shownFor_ = 0.0f;
    bool loading_ = false;
};
