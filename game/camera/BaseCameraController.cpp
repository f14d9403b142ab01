/*
 * Looks up the object's camera on first request and remembers the outcome, even when none was
 * found.
 */
#include "game/camera/BaseCameraController.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"

MOODSLOPE_COMPONENT(BaseCameraController)

void BaseCameraController::Setup() {
    cam();
}

engine::Camera* BaseCameraController::cam() {
    if (!looked_) {
        looked_ = true;
        cam_ = GetComponent<engine::Camera>();
    }
    return cam_.Get();
}
