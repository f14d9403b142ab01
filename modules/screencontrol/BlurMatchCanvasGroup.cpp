/*
 * Turns a canvas group's alpha into the weight of a depth of field volume. Awake finds both and
 * matches them once, then LateUpdate compares again each frame. Only a changed alpha causes a
 * write, so a new maxBlur takes effect when the alpha next moves.
 */
#include "modules/screencontrol/BlurMatchCanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::BlurMatchCanvasGroup, "BlurMatchCanvasGroup")

namespace WispModules::ScreenControl {

void BlurMatchCanvasGroup::Awake() {
    canvasGroup_ =
        engine::Ref<engine::CanvasGroup>(gameObject().GetComponentInParent<engine::CanvasGroup>(true));
    blurVolume_ =
        engine::Ref<engine::PostProcessVolume>(gameObject().GetComponent<engine::PostProcessVolume>());
    // If both are missing, the message names the CanvasGroup. Match then returns early each time.
    if (!canvasGroup_ || !blurVolume_)
        engine::Log::Error("BlurMatchCanvasGroup on '{}' has no {}: it blurs nothing", gameObject().name(),
                           canvasGroup_ ? "PostProcessVolume" : "CanvasGroup");
    Match();
}

void BlurMatchCanvasGroup::LateUpdate() {
    Match();
}

void BlurMatchCanvasGroup::Match() {
    engine::CanvasGroup* group = canvasGroup_.Get();
    engine::PostProcessVolume* volume = blurVolume_.Get();
    // The last alpha starts at -1, so the first match is written even for a group at 0.
    if (!group || !volume || group->alpha == lastAlpha_) return;
    lastAlpha_ = group->alpha;
    // The volume at full focal length blurs by the renderer's largest radius: scale down to ours.
    volume->hasDepthOfField = true;
    volume->depthOfField.active = true;
    volume->depthOfField.focalLength = 300.0f;
    // At alpha 0.5 and maxBlur 2 the wanted radius is 1, and the weight is its share of the
    // largest radius. The clamp limits a maxBlur above that largest radius to full weight.
    volume->weight = std::clamp(lastAlpha_ * maxBlur / engine::PostProcessVolume::kMaxBlurRadius, 0.0f, 1.0f);
}

void BlurMatchCanvasGroup::Reflect(engine::Reflector& r) {
    r.Field("maxBlur", maxBlur);
}

}  // namespace WispModules::ScreenControl
