#pragma once
// Keeps four markers on the edges of an orthographic camera's view (the launch scene lays
// its frame out against them).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

class CameraEdges : public engine::Component {
public:
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::GameObject> top;
    engine::Ref<engine::GameObject> down;

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};
