#pragma once
// The base of everything that lives on a screen: it finds its screen, entity and canvas
// controller above it once (inactive objects included) and sets itself up once, at creation
// or when its screen sets up the elements below it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace WispModules::Entities {
class Entity;
}
namespace engine {
class Canvas;
class GraphicRaycaster;
}  // namespace engine

namespace WispModules::ScreenControl {

class ScreenBase;
class CanvasController;

class ScreenElement : public engine::Component {
public:
    bool hasSetup = false;

    /// The nearest screen on this object or above (nullptr when none).
    ScreenBase* screen();
    Entities::Entity* entity();
    CanvasController* canvasController();
    engine::Canvas* canvas();
    engine::GraphicRaycaster* raycaster();

    /// Runs Setup once.
    void CheckSetup();
    void Awake() override { CheckSetup(); }

protected:
    virtual void Setup() {}

private:
    engine::Ref<ScreenBase> _screen;
    engine::Ref<Entities::Entity> _entity;
    engine::Ref<CanvasController> _canvasController;
    bool screenLooked_ = false, entityLooked_ = false, canvasLooked_ = false;
};

}  // namespace WispModules::ScreenControl
