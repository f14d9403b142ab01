#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT_NAMED(engine::SpriteRenderer, "SpriteRenderer")

namespace engine {

Rect SpriteRenderer::localRect() const {
    if (!sprite) return Rect{-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    const Vector2 drawn = drawMode == SpriteDrawMode::simple ? sprite->size() : size;
    return Rect{-sprite->pivot.x * drawn.x, -sprite->pivot.y * drawn.y, drawn.x, drawn.y};
}

Bounds SpriteRenderer::worldBounds() const {
    const Rect r = localRect();
    const Bounds local = Bounds::FromMinMax(Vector3(r.min(), 0.0f), Vector3(r.max(), 0.0f));
    return local.Transformed(transform().localToWorldMatrix());
}

namespace {
struct Quad {
    Vector2 p0, p1;    // local corners, lower left and upper right
    Vector2 uv0, uv1;  // matching texture coordinates
};

void AddQuad(DrawList& list, const Matrix4& m, const Quad& q, const Color& color, bool flipX, bool flipY) {
    // Mirroring is a scale of -1 before the object's matrix; the corners keep their uv.
    const Matrix4 mirrored =
        m * glm::scale(Matrix4(1.0f), Vector3(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1.0f));
    list.AddQuad(mirrored, q.p0, q.p1, q.uv0, q.uv1, color);
}
}  // namespace

void SpriteRenderer::Emit(DrawList& list, const Camera&) const {
    const Texture* texture = sprite && sprite->texture ? sprite->texture : DefaultMaterials::white();
    list.BeginDraw(drawMaterial(), texture);
    const Matrix4& m = transform().localToWorldMatrix();
    const Rect r = localRect();
    const Vector2 uv0 = sprite ? sprite->uvMin() : Vector2(0.0f);
    const Vector2 uv1 = sprite ? sprite->uvMax() : Vector2(1.0f);

    if (!sprite || drawMode == SpriteDrawMode::simple) {
        AddQuad(list, m, {r.min(), r.max(), uv0, uv1}, color, flipX, flipY);
        return;
    }
    if (drawMode == SpriteDrawMode::sliced) {
        // Corners keep their size; edges stretch one way, the centre both ways.
        const float ppu = sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
        const Vector4 b = sprite->border;
        const Vector2 uvPerPixel = (uv1 - uv0) / sprite->pixelRect().size();
        const float xs[4] = {r.x, r.x + std::min(b.x / ppu, r.width * 0.5f),
                             r.x + r.width - std::min(b.z / ppu, r.width * 0.5f), r.x + r.width};
        const float ys[4] = {r.y, r.y + std::min(b.y / ppu, r.height * 0.5f),
                             r.y + r.height - std::min(b.w / ppu, r.height * 0.5f), r.y + r.height};
        const float us[4] = {uv0.x, uv0.x + b.x * uvPerPixel.x, uv1.x - b.z * uvPerPixel.x, uv1.x};
        const float vs[4] = {uv0.y, uv0.y + b.y * uvPerPixel.y, uv1.y - b.w * uvPerPixel.y, uv1.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                AddQuad(list, m,
                        {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}},
                        color, flipX, flipY);
            }
        return;
    }
    // Tiled: whole tiles of the sprite's own size, the last row and column cut short.
    const Vector2 tile = sprite->size();
    if (tile.x <= 0.0f || tile.y <= 0.0f) return;
    const int columns = std::min(256, static_cast<int>(std::ceil(r.width / tile.x)));
    const int rows = std::min(256, static_cast<int>(std::ceil(r.height / tile.y)));
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const Vector2 p0(r.x + static_cast<float>(i) * tile.x, r.y + static_cast<float>(j) * tile.y);
            const Vector2 p1(std::min(p0.x + tile.x, r.x + r.width), std::min(p0.y + tile.y, r.y + r.height));
            const Vector2 fraction = (p1 - p0) / tile;
            AddQuad(list, m, {p0, p1, uv0, uv0 + (uv1 - uv0) * fraction}, color, flipX, flipY);
        }
}

void SpriteRenderer::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("sprite", sprite);
    r.Field("color", color);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    r.Field("drawMode", drawMode);
    r.Field("size", size);
}

}  // namespace engine
