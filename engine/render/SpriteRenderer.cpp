#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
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

    // Blended, a fully transparent pixel leaves the picture as it was: only the parts of the
    // sprite that show are drawn, which spares a software rasteriser most of a hill range's
    // or a tree's empty corners.
    const Material* material = drawMaterial();
    const bool trimmed = sprite && (!material || material->blend != BlendMode::opaque);
    static const std::vector<Sprite::VisiblePart> whole{{Vector2(0.0f), Vector2(1.0f)}};
    const std::vector<Sprite::VisiblePart>& parts = trimmed ? sprite->VisibleParts() : whole;
    const Matrix4 mirrored =
        m * glm::scale(Matrix4(1.0f), Vector3(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f, 1.0f));
    // A part's corners up one edge: its bottom and top and where its neighbour's meet it.
    struct Chain {
        std::array<float, 4> y{};
        std::size_t n = 0;
        void Add(float value) { y[n++] = value; }
        std::size_t size() const { return n; }
        float operator[](std::size_t i) const { return y[i]; }
    } left, right;
    // The parts of tile `cell` (whole tiles of `tile` from `origin`; the sprite's rect in simple
    // mode), each cut to `shown` (fractions of the tile). `before` / `after`: whether the tiles
    // on either side are drawn, whose parts meet this one's at its edges.
    auto addParts = [&](Vector2 origin, Vector2 tile, Vector2 cell, Vector2 shown, bool before, bool after) {
        // Computed the same way for every tile, so neighbours meet on the very same vertices.
        auto corner = [&](float fx, float fy) {
            const Vector2 p = origin + (cell + Vector2(fx, fy)) * tile;
            list.AddVertex(Vector3(mirrored * Vector4(p, 0.0f, 1.0f)), uv0 + (uv1 - uv0) * Vector2(fx, fy),
                           color);
        };
        auto clipped = [&](const Sprite::VisiblePart& part) {
            return Sprite::VisiblePart{part.min, glm::min(part.max, shown)};
        };
        // The rows where a neighbour's edge meets this part's along x = `edge`: its corners
        // there must be corners here too, or the shared edge cracks (a T-junction).
        auto meet = [&](Chain& chain, const Sprite::VisiblePart& self, const Sprite::VisiblePart& other) {
            const float lo = std::max(self.min.y, other.min.y), hi = std::min(self.max.y, other.max.y);
            if (!(lo < hi)) return;
            if (lo > self.min.y) chain.Add(lo);
            if (hi < self.max.y) chain.Add(hi);
        };
        for (std::size_t k = 0; k < parts.size(); ++k) {
            const Sprite::VisiblePart part = clipped(parts[k]);
            if (part.max.x <= part.min.x || part.max.y <= part.min.y) continue;
            left = {};
            right = {};
            left.Add(part.min.y);
            right.Add(part.min.y);
            if (k > 0 && parts[k - 1].max.x == part.min.x)
                meet(left, part, clipped(parts[k - 1]));
            else if (k == 0 && part.min.x == 0.0f && before && parts.back().max.x == 1.0f)
                meet(left, part, clipped(parts.back()));
            if (part.max.x == parts[k].max.x) {  // not cut short: its right edge may have a neighbour
                if (k + 1 < parts.size() && parts[k + 1].min.x == part.max.x && parts[k + 1].min.x < shown.x)
                    meet(right, part, clipped(parts[k + 1]));
                else if (k + 1 == parts.size() && part.max.x == 1.0f && after && parts.front().min.x == 0.0f)
                    meet(right, part, clipped(parts.front()));
            }
            left.Add(part.max.y);
            right.Add(part.max.y);
            std::sort(left.y.begin(), left.y.begin() + static_cast<std::ptrdiff_t>(left.n));
            std::sort(right.y.begin(), right.y.begin() + static_cast<std::ptrdiff_t>(right.n));
            const std::uint32_t base = static_cast<std::uint32_t>(list.vertices.size());
            if (left.size() == 2 && right.size() == 2) {
                corner(part.min.x, part.min.y);
                corner(part.min.x, part.max.y);
                corner(part.max.x, part.max.y);
                corner(part.max.x, part.min.y);
                list.AddQuadIndices(base);
                continue;
            }
            // A ladder between the two edges' chains of corners, bottom to top.
            for (std::size_t i = 0; i < left.size(); ++i) corner(part.min.x, left[i]);
            for (std::size_t j = 0; j < right.size(); ++j) corner(part.max.x, right[j]);
            const std::uint32_t r0 = base + static_cast<std::uint32_t>(left.size());
            std::size_t i = 0, j = 0;
            while (i + 1 < left.size() || j + 1 < right.size()) {
                const auto li = base + static_cast<std::uint32_t>(i), rj = r0 + static_cast<std::uint32_t>(j);
                if (j + 1 == right.size() || (i + 1 < left.size() && left[i + 1] <= right[j + 1])) {
                    for (std::uint32_t index : {li, li + 1, rj}) list.AddIndex(index);
                    ++i;
                } else {
                    for (std::uint32_t index : {li, rj + 1, rj}) list.AddIndex(index);
                    ++j;
                }
            }
        }
    };

    if (!sprite || drawMode == SpriteDrawMode::simple) {
        addParts(r.min(), r.size(), Vector2(0.0f), Vector2(1.0f), false, false);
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
            const Vector2 cell(static_cast<float>(i), static_cast<float>(j));
            const Vector2 shown = glm::min(Vector2(1.0f), (r.size() - cell * tile) / tile);
            addParts(r.min(), tile, cell, shown, i > 0, i + 1 < columns);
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
