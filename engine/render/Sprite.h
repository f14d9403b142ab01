#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale from pixels to world units.
// Authored as a document ("sprites/rider": texture, rect, pivot, pixelsPerUnit, border) or
// made at run time.

#include "engine/platform/Screen.h"
#include "engine/reflect/DataAsset.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public DataAsset {
public:
    Sprite() = default;
    /// A run-time sprite; a zero rect means the whole texture.
    static Sprite* Create(Texture* texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = 100.0f);

    Texture* texture = nullptr;
    /// In texture pixels from the lower left; a zero size means the whole texture.
    Rect rect{};
    /// 0..1 across the rect: (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
    /// Left, bottom, right, top borders in pixels for nine-slice drawing.
    Vector4 border{0.0f};

    /// The rect actually used (the whole texture when none is authored).
    Rect pixelRect() const;
    /// Size in world units at scale 1.
    Vector2 size() const;
    /// Texture coordinates of the rect's lower left and upper right corners.
    Vector2 uvMin() const;
    Vector2 uvMax() const;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
