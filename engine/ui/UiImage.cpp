/*
 * Turns an image's rectangle into quads or triangles for the interface mesh. PopulateMesh takes
 * the rectangle from the transform and the uv range from the sprite (0..1 without one), then image
 * type picks a single stretched quad or one of three helpers. Sliced and Tiled size their pieces
 * through UnitsPerPixel, as preferredSize does, so a sprite keeps one scale across them. Filled
 * cuts the uv along with the shape, so the picture is uncovered rather than squeezed.
 */
#include "engine/ui/UiImage.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT_NAMED(engine::UiImage, "Image")

namespace engine {
namespace {
// The uv of a point of rectangle r, mapped onto uv0..uv1.
Vector2 UvAt(const Rect& r, Vector2 p, Vector2 uv0, Vector2 uv1) {
    // The floor on the size keeps a rectangle of no width or height from dividing by zero. A point
    // a quarter of the way across, with uv 0.5..1, gets 0.625.
    const Vector2 t = (p - r.min()) / glm::max(r.size(), Vector2(1e-6f));
    return uv0 + (uv1 - uv0) * t;
}
// More than this many tiles is an authoring mistake (a tiny sprite over a huge rectangle).
constexpr int kMaxTiles = 4096;
}  // namespace

const Texture* UiImage::mainTexture() const {
    return sprite && sprite->texture ? sprite->texture : Graphic::mainTexture();
}

float UiImage::UnitsPerPixel() const {
    // A missing sprite or a pixelsPerUnit of zero or less counts as 100. At 200 and a multiplier
    // of 1 a sprite pixel is 0.5 units; the multiplier's floor keeps the result above zero.
    const float ppu = sprite && sprite->pixelsPerUnit > 0.0f ? sprite->pixelsPerUnit : 100.0f;
    return 100.0f / ppu * std::max(pixelsPerUnitMultiplier, 0.01f);
}

Vector2 UiImage::preferredSize() {
    if (!sprite) return Vector2(-1.0f);
    return sprite->pixelRect().size() * UnitsPerPixel();
}

void UiImage::PopulateMesh(UiMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    const Vector2 uv0 = sprite ? sprite->uvMin() : Vector2(0.0f);
    const Vector2 uv1 = sprite ? sprite->uvMax() : Vector2(1.0f);
    switch (type) {
        case ImageType::simple:
            mesh.AddQuad(r.min(), r.max(), uv0, uv1, color);
            break;
        case ImageType::sliced:
            Sliced(mesh, r, uv0, uv1);
            break;
        case ImageType::tiled:
            Tiled(mesh, r, uv0, uv1);
            break;
        case ImageType::filled:
            Filled(mesh, r, uv0, uv1);
            break;
    }
}

void UiImage::Sliced(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1) const {
    if (!sprite || sprite->border == Vector4(0.0f)) {
        mesh.AddQuad(r.min(), r.max(), uv0, uv1, color);
        return;
    }
    const Vector2 pixels = sprite->pixelRect().size();
    const Vector4 b = sprite->border;  // left, bottom, right, top
    // Only this copy in canvas units is shrunk below; b stays in pixels for the uv. Left and right
    // borders of 30 units in a width of 40 scale by 40/60 to 20 each, which leaves the middle
    // column no width.
    Vector4 units = b * UnitsPerPixel();
    // Borders wider than the rectangle shrink together so the corners still meet.
    const float sx = units.x + units.z > r.width ? r.width / (units.x + units.z) : 1.0f;
    const float sy = units.y + units.w > r.height ? r.height / (units.y + units.w) : 1.0f;
    units.x *= sx;
    units.z *= sx;
    units.y *= sy;
    units.w *= sy;
    const float xs[4] = {r.x, r.x + units.x, r.x + r.width - units.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + units.y, r.y + r.height - units.w, r.y + r.height};
    const Vector2 uvSize = uv1 - uv0;
    // The uv cuts use the full pixel borders, so a shrunken corner still shows all of its art. A
    // left border of 8 on a sprite 32 pixels wide cuts at a quarter of the uv range.
    const float us[4] = {uv0.x, uv0.x + uvSize.x * b.x / pixels.x, uv1.x - uvSize.x * b.z / pixels.x, uv1.x};
    const float vs[4] = {uv0.y, uv0.y + uvSize.y * b.y / pixels.y, uv1.y - uvSize.y * b.w / pixels.y, uv1.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A side without a border, or a middle squeezed to nothing, adds no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                         color);
        }
}

void UiImage::Tiled(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1) const {
    const Vector2 tile = sprite ? sprite->pixelRect().size() * UnitsPerPixel() : r.size();
    // A tile without size would never advance the loops below. Too many tiles also fall back to
    // one stretched quad: 10 by 10 tiles over 1000 by 1000 would be 10000.
    if (tile.x <= 0.0f || tile.y <= 0.0f ||
        std::ceil(r.width / tile.x) * std::ceil(r.height / tile.y) > static_cast<float>(kMaxTiles)) {
        mesh.AddQuad(r.min(), r.max(), uv0, uv1, color);
        return;
    }
    // Whole tiles from the lower left; the last row and column are cut, and so is their uv.
    for (float y = r.y; y < r.y + r.height - 1e-4f; y += tile.y) {
        const float y1 = std::min(y + tile.y, r.y + r.height);
        // The small tolerance stops a sliver of an extra column when the summed steps land just
        // short of the right edge.
        for (float x = r.x; x < r.x + r.width - 1e-4f; x += tile.x) {
            const float x1 = std::min(x + tile.x, r.x + r.width);
            // The share of the tile that fits, 1 for a whole one. With tiles of 100 across 250,
            // the third is 50 wide and takes half the uv.
            const Vector2 part((x1 - x) / tile.x, (y1 - y) / tile.y);
            mesh.AddQuad({x, y}, {x1, y1}, uv0, uv0 + (uv1 - uv0) * part, color);
        }
    }
}

void UiImage::Filled(UiMesh& mesh, const Rect& r, Vector2 uv0, Vector2 uv1) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (fillMethod != FillMethod::radial360) {
        const int axis = fillMethod == FillMethod::horizontal ? 0 : 1;
        Vector2 p0 = r.min(), p1 = r.max();
        // With a width of 200 and an amount of 0.25, origin 0 keeps the left 50 units and uv
        // 0..0.25; any other origin keeps the right 50.
        const float length = r.size()[axis] * amount;
        if (fillOrigin == 0)
            p1[axis] = p0[axis] + length;
        else
            p0[axis] = p1[axis] - length;
        mesh.AddQuad(p0, p1, UvAt(r, p0, uv0, uv1), UvAt(r, p1, uv0, uv1), color);
        return;
    }
    // Radial: a fan from the centre over the boundary points between the start angle and the
    // end angle; the rectangle's corners inside the sweep are boundary points too.
    const Vector2 c = r.center();
    const Vector2 half = r.size() * 0.5f;
    constexpr float kOriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    const float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles are in degrees, counterclockwise from the right, so a clockwise sweep is negative. A
    // quarter clockwise from the top starts at 90 and ends at 0.
    const float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
    // Follows a ray from the centre to whichever side it meets first. The huge distance rules out
    // the pair of sides the ray runs parallel to.
    auto boundary = [&](float degrees) {
        const float a = glm::radians(degrees);
        const Vector2 d(std::cos(a), std::sin(a));
        const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
        const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    std::vector<float> angles{start};
    const float step = sweep > 0.0f ? 1.0f : -1.0f;
    const Vector2 corners[4] = {{half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}, {half.x, -half.y}};
    for (const Vector2& k : corners) {
        const float corner = glm::degrees(std::atan2(k.y, k.x));
        // How far the corner lies from the start in the direction of the sweep; adding 720 keeps
        // fmod's input positive. Clockwise from 90, a corner at 45 gives 765, so 45. Corners
        // exactly on the start or end are left out, as those points are added anyway.
        const float rel = std::fmod((corner - start) * step + 720.0f, 360.0f);
        if (rel > 0.0f && rel < std::abs(sweep)) angles.push_back(start + rel * step);
    }
    angles.push_back(start + sweep);
    // Only the corners are sorted, into sweep order; the start and end angles must stay first and
    // last.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return (a - start) * step < (b - start) * step; });
    const std::uint32_t centre = mesh.AddVertex(c, UvAt(r, c, uv0, uv1), color);
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const Vector2 p = boundary(angles[i]);
        const std::uint32_t v = mesh.AddVertex(p, UvAt(r, p, uv0, uv1), color);
        // The first point only sets prev. A full circle has the start, four corners and the end on
        // the same spot as the start, so five triangles close it.
        if (i > 0) mesh.AddTriangle(centre, prev, v);
        prev = v;
    }
}

void UiImage::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("sprite", sprite);
    // "type" names the component in authored scenes.
    r.Field("imageType", type);
    r.Field("fillMethod", fillMethod);
    r.Field("fillAmount", fillAmount);
    r.Field("fillOrigin", fillOrigin);
    r.Field("fillClockwise", fillClockwise);
    r.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

}  // namespace engine
