#pragma once
// The launch scene's camera: its orthographic size follows the screen's aspect ratio, from
// a portrait reference to a landscape one (and beyond both, in a straight line).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Camera;
}

class LaunchController : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    float portraitBaseCamSize = 10.0f;
    /// Width and height of the reference portrait screen.
    engine::Vector2 portraitBaseDimensions{1080.0f, 1920.0f};
    float landscapeBaseCamSize = 5.0f;
    engine::Vector2 landscapeBaseDimensions{1920.0f, 1080.0f};

    /// The orthographic size for a screen of this aspect (width / height).
    float CamSizeFor(float aspect) const;

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};
