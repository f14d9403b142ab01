#include "game/weather/presentation/BlurController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/PostProcessVolume.h"
#include "modules/utilitycollection/WispUtility.h"

MOODSLOPE_COMPONENT(BlurController)

namespace {
// The depth of field's focal length at full blur (the renderer's strongest blur).
constexpr float kFullFocalLength = 300.0f;
}  // namespace

void BlurController::Reflect(engine::Reflector& r) {
    r.Field("blurSpeed", blurSpeed);
}

void BlurController::Setup() {
    volume_ = GetComponent<engine::PostProcessVolume>();
    speedMult = 1.0f;
    UpdateBlur();
}

engine::DepthOfField* BlurController::depthOfField() const {
    engine::PostProcessVolume* v = volume_.Get();
    return v && v->hasDepthOfField ? &v->depthOfField : nullptr;
}

void BlurController::UpdateBlur() {
    engine::DepthOfField* dof = depthOfField();
    if (!dof) return;
    // Inactive at 0, so the renderer's full-screen blur pass is skipped on sharp frames.
    dof->active = blur > 0.0f;
    dof->focalLength = blur * kFullFocalLength;
}

void BlurController::LateUpdate() {
    if (blur == target) return;
    blur = blurSpeed.Move(blur, target, WispModules::UtilityCollection::WispUtility::interfaceDeltaTime());
    UpdateBlur();
}

void BlurController::SetBlurTarget(float t, float speedMultiplier, bool instant) {
    target = t;
    speedMult = speedMultiplier;
    if (instant) {
        blur = t;
        UpdateBlur();
    }
}
