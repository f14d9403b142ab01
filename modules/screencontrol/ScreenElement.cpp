/*
 * Gives screen elements cached access to the screen, entity and canvas controller above them, and
 * a guard that runs Setup once. The canvas and the raycaster are asked from the cached controller
 * at each call.
 */
#include "modules/screencontrol/ScreenElement.h"

#include "engine/core/GameObject.h"
#include "modules/entities/Entity.h"
#include "modules/screencontrol/CanvasController.h"
#include "modules/screencontrol/ScreenBase.h"

namespace WispModules::ScreenControl {

ScreenBase* ScreenElement::screen() {
    // The search is made once, even when it finds nothing: an element moved under another screen
    // after the first call still answers with the first result.
    if (!screenLooked_) {
        screenLooked_ = true;
        _screen = engine::Ref<ScreenBase>(gameObject().GetComponentInParent<ScreenBase>(true));
    }
    return _screen.Get();
}

Entities::Entity* ScreenElement::entity() {
    if (!entityLooked_) {
        entityLooked_ = true;
        _entity = engine::Ref<Entities::Entity>(gameObject().GetComponentInParent<Entities::Entity>(true));
    }
    return _entity.Get();
}

CanvasController* ScreenElement::canvasController() {
    if (!canvasLooked_) {
        canvasLooked_ = true;
        _canvasController =
            engine::Ref<CanvasController>(gameObject().GetComponentInParent<CanvasController>(true));
    }
    return _canvasController.Get();
}

engine::Canvas* ScreenElement::canvas() {
    CanvasController* c = canvasController();
    return c ? c->canvas() : nullptr;
}

engine::GraphicRaycaster* ScreenElement::raycaster() {
    CanvasController* c = canvasController();
    return c ? c->raycaster() : nullptr;
}

void ScreenElement::CheckSetup() {
    if (hasSetup) return;
    // Set before the call, so a Setup that leads back to CheckSetup on this element returns at
    // once instead of recursing.
    hasSetup = true;
    Setup();
}

}  // namespace WispModules::ScreenControl
