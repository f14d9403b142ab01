#pragma once
// Draws the sky: a unit quad (scaled by its object) shaded from its material's
// "_BottomColor" (bottom edge) to "_TopColor" (top edge) along a smooth curve, and, while
// "_HillsideColor" is not fully transparent, flat in that colour below world height
// "_HillsideY". The colours are worked out per row of a fine strip on the CPU, so the
// fragment stage only passes its vertex colour on: the sky covers most of the picture, and a
// software rasteriser shades it as cheaply as a flat fill.

#include "engine/render/Renderer.h"

class SkyRenderer final : public engine::Renderer {
public:
    /// Rows of the strip: the curve between them is straight, off by under a thousandth of
    /// the colours' difference at 32 (authored; 1 to 256).
    int rows = 32;

    engine::Bounds worldBounds() const override;
    void Emit(engine::DrawList& list, const engine::Camera& camera) const override;
    void Reflect(engine::Reflector& r) override;

    /// The sky's colour at height v (0 bottom edge .. 1 top edge) before the hillside.
    static engine::Color GradientAt(const engine::Color& bottom, const engine::Color& top, float v);
};
