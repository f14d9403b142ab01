/*
 * Gives access to the components around a canvas and prepares the catchers and screens below it.
 * The accessors share one search, made on first use by whichever is called first. Creation and
 * destruction are separate from that: they walk the children each time and keep no list.
 */
#include "modules/screencontrol/CanvasController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchCatcher.h"

#include <vector>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::CanvasController, "CanvasController")

namespace WispModules::ScreenControl {

void CanvasController::Look() {
    if (looked_) return;
    // Set before the search and whatever it finds, so a component that was missing then, or is
    // added later, is still reported as none.
    looked_ = true;
    _canvas = engine::Ref<engine::Canvas>(gameObject().GetComponent<engine::Canvas>());
    _raycaster = engine::Ref<engine::GraphicRaycaster>(gameObject().GetComponent<engine::GraphicRaycaster>());
    _scaler = engine::Ref<engine::CanvasScaler>(gameObject().GetComponent<engine::CanvasScaler>());
    // The search starts at the parent, so a camera beside the canvas is found too. A canvas
    // without a parent gets no camera.
    if (engine::Transform* parent = transform().parent())
        _camera =
            engine::Ref<engine::Camera>(parent->gameObject().GetComponentInChildren<engine::Camera>(true));
}

engine::Canvas* CanvasController::canvas() {
    Look();
    return _canvas.Get();
}
engine::GraphicRaycaster* CanvasController::raycaster() {
    Look();
    return _raycaster.Get();
}
engine::CanvasScaler* CanvasController::scaler() {
    Look();
    return _scaler.Get();
}
engine::Camera* CanvasController::camera() {
    Look();
    return _camera.Get();
}
engine::RectTransform* CanvasController::rectTransform() {
    engine::Canvas* c = canvas();
    // Taken from the canvas, so it is null when there is none.
    return c ? &c->rectTransform() : nullptr;
}

void CanvasController::SetupCanvas() {
    std::vector<ScreenSwitchCatcher*> catchers;
    gameObject().GetComponentsInChildren<ScreenSwitchCatcher>(catchers, true);
    // All catchers are initialised before the first screen's CheckSetup runs; keep this order.
    for (ScreenSwitchCatcher* c : catchers) c->InitScreenSwitcher();
    std::vector<ScreenBase*> screens;
    gameObject().GetComponentsInChildren<ScreenBase>(screens, true);
    for (ScreenBase* s : screens) s->CheckSetup();
}

void CanvasController::DestroyCanvas() {
    // Collected afresh, so catchers added since the set-up are included. Only catchers are undone
    // here; screens get no matching call.
    std::vector<ScreenSwitchCatcher*> catchers;
    gameObject().GetComponentsInChildren<ScreenSwitchCatcher>(catchers, true);
    for (ScreenSwitchCatcher* c : catchers) c->DeinitScreenSwitcher();
}

}  // namespace WispModules::ScreenControl
