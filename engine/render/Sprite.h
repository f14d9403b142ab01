#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale from pixels to world units.
// Authored as a document ("sprites/rider": texture, rect, pivot, pixelsPerUnit, border) or
// made at run time.

#include "engine/platform/Screen.h"
#include "engine/reflect/DataAsset.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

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

    /// A part of the rect outside which the picture is fully transparent, as fractions of the
    /// rect from its lower left (0..1 both ways).
    struct VisiblePart {
        Vector2 min;
        Vector2 max;
    };
    /// The rect cut into side-by-side columns of about kVisibleColumnPixels texture pixels,
    /// each trimmed to the pixels that are not fully transparent or touch one that is not (the
    /// ones bilinear filtering still reaches); neighbours of the same height are joined. Drawn
    /// with blending, these show the same picture as the whole rect over fewer pixels. One
    /// part of the whole rect when nothing can be trimmed, none when every pixel is
    /// transparent. Worked out again after the texture changes; valid until the next call.
    const std::vector<VisiblePart>& VisibleParts() const;
    static constexpr int kVisibleColumnPixels = 32;

    void Reflect(Reflector& r) override;

private:
    mutable std::vector<VisiblePart> visibleParts_;
    /// What the parts were worked out from: the texture (by id), its version and the rect.
    mutable std::uint64_t partsTexture_ = 0;
    mutable std::uint64_t partsVersion_ = 0;
    mutable Rect partsRect_{};
};

}  // namespace engine
