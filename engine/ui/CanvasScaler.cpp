/*
 * Works out the pixels per canvas unit from the chosen mode, and makes the canvas on the same
 * object look for its scaler again when this component is enabled or disabled.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT_NAMED(engine::CanvasScaler, "CanvasScaler")

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 pixels) const {
    if (uiScaleMode == ScaleMode::constantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // The logarithms below need positive ratios, so a size of zero or less falls back to a factor
    // of 1.
    if (pixels.x <= 0.0f || pixels.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f)
        return 1.0f;
    const float lw = std::log2(pixels.x / referenceResolution.x);
    const float lh = std::log2(pixels.y / referenceResolution.y);
    // For a 2560 x 360 screen and a 1280 x 720 reference, lw = 1 and lh = -1; a match of 0.5 gives
    // 0 and so a factor of 1.
    return std::exp2(lw + (lh - lw) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

void CanvasScaler::OnEnable() {
    TellCanvas();
}

void CanvasScaler::OnDisable() {
    TellCanvas();
}

void CanvasScaler::TellCanvas() {
    if (auto* canvas = gameObject().GetComponent<Canvas>()) canvas->scalerKnown_ = false;
}

void CanvasScaler::Reflect(Reflector& r) {
    r.Field("uiScaleMode", uiScaleMode);
    r.Field("scaleFactor", scaleFactor);
    r.Field("referenceResolution", referenceResolution);
    r.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
