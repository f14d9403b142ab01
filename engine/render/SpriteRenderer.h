#pragma once
// Draws a sprite: tinted by a colour, mirrored on either axis, stretched as one quad, nine
// slices or tiles.

#include "engine/platform/Screen.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { simple, sliced, tiled };

class SpriteRenderer : public Renderer {
public:
    Sprite* sprite = nullptr;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::simple;
    /// World size for sliced and tiled drawing (simple drawing uses the sprite's own size).
    Vector2 size{1.0f, 1.0f};

    Bounds worldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) const override;
    void Reflect(Reflector& r) override;

    /// The drawn rectangle in local space (before flipping).
    Rect localRect() const;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::SpriteDrawMode, "simple", "sliced", "tiled");
