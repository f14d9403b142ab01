#pragma once
// Names the scene's base camera, the one overlay cameras are drawn over.

#include "modules/singletons/SceneSingleton.h"

namespace engine {
class Camera;
}

class BaseCameraController : public WispModules::Singletons::SceneSingleton<BaseCameraController> {
public:
    /// The camera on this object, looked up once.
    engine::Camera* cam();

protected:
    void Setup() override;

private:
    engine::Ref<engine::Camera> cam_;
    bool looked_ = false;
};
