#pragma once
// On each interface canvas: finds the canvas, its raycaster and scaler, and the camera under
// the canvas's parent; at creation registers every switch catcher under it and sets up every
// screen under it (inactive ones included), so closed screens are known from the start.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class GraphicRaycaster;
class RectTransform;
}  // namespace engine

namespace WispModules::ScreenControl {

class CanvasController : public engine::Component {
public:
    engine::Canvas* canvas();
    engine::GraphicRaycaster* raycaster();
    engine::CanvasScaler* scaler();
    engine::Camera* camera();
    engine::RectTransform* rectTransform();

    virtual void SetupCanvas();
    virtual void DestroyCanvas();

    void Awake() override { SetupCanvas(); }
    void OnDestroy() override { DestroyCanvas(); }

private:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _raycaster;
    engine::Ref<engine::CanvasScaler> _scaler;
    engine::Ref<engine::Camera> _camera;
    bool looked_ = false;
    void Look();
};

}  // namespace WispModules::ScreenControl
