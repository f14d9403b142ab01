#pragma once
// How big a canvas unit is on screen: a constant number of pixels, or the size that makes a
// reference resolution fill the screen, matched on the width, the height or a blend of both
// (blended in log space, so a screen twice as wide and half as high keeps the reference scale).

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

enum class ScaleMode { constantPixelSize, scaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::scaleWithScreenSize;
    /// Pixels per canvas unit for constantPixelSize.
    float scaleFactor = 1.0f;
    /// The design resolution in canvas units (scaleWithScreenSize).
    Vector2 referenceResolution{1280.0f, 720.0f};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.5f;

    /// The factor for a canvas of `pixels` (width, height > 0).
    float ComputeScaleFactor(Vector2 pixels) const;
    /// A scaler coming or going tells the canvas on its object to look for its scaler again.
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

private:
    void TellCanvas();
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::ScaleMode, "constantPixelSize", "scaleWithScreenSize");
