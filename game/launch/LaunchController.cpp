/*
 * Fits an orthographic camera to the screen's shape and starts the load of the next scene. Update
 * gathers input and elapsed time and may call LoadNext on many frames, which lets one request
 * through. LateUpdate sets the camera size each frame, so a resized window is followed.
 */
#include "game/launch/LaunchController.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "modules/scenecontrol/SceneAsset.h"
#include "modules/utilitycollection/WispUtility.h"

MOODSLOPE_COMPONENT(LaunchController)

float LaunchController::CamSizeFor(float aspect) const {
    const float portrait = portraitBaseDimensions.x / portraitBaseDimensions.y;
    const float landscape = landscapeBaseDimensions.x / landscapeBaseDimensions.y;
    // 0 at the portrait aspect, 1 at the landscape one, which must differ. It is not clamped: with
    // the default fields, aspect 1 gives t = 0.36 and size 8.2, and aspect 2 gives a size just
    // under 4.1.
    const float t = (aspect - portrait) / (landscape - portrait);
    return landscapeBaseCamSize + (portraitBaseCamSize - landscapeBaseCamSize) * (1.0f - t);
}

void LaunchController::LoadNext() {
    // Without a target nothing is latched, so a target assigned later can still load.
    if (loading_ || !targetScene) return;
    loading_ = true;
    targetScene->LoadScene(false, nullptr);
}

void LaunchController::Update() {
    using engine::Input;
    shownFor_ += WispModules::UtilityCollection::WispUtility::interfaceDeltaTime();
    // The splash gives way to any key or pad button, any mouse button and any touch.
    const bool asked = Input::anyKeyDown() || Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1) ||
                       Input::GetMouseButtonDown(2) || Input::touchCount() > 0;
    if (asked || (autoLoadNextAfter > 0.0f && shownFor_ >= autoLoadNextAfter)) LoadNext();
}

void LaunchController::LateUpdate() {
    if (!cam) return;
    // The casts matter: 1080 / 1920 in integers would be 0.
    cam->orthographicSize = CamSizeFor(static_cast<float>(engine::Screen::width()) /
                                       static_cast<float>(engine::Screen::height()));
}

void LaunchController::Reflect(engine::Reflector& r) {
    r.Field("cam", cam);
    r.Field("portraitBaseCamSize", portraitBaseCamSize);
    r.Field("portraitBaseDimensions", portraitBaseDimensions);
    r.Field("landscapeBaseCamSize", landscapeBaseCamSize);
    r.Field("landscapeBaseDimensions", landscapeBaseDimensions);
    r.Field("targetScene", targetScene);
    r.Field("autoLoadNextAfter", autoLoadNextAfter);
}
