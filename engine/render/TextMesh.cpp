/*
 * Lays out a text as glyph quads around the object's origin and hands them to a draw list. Bounds
 * and drawing both go through LocalQuads, which keeps its last result in mutable members and
 * redoes the layout only when an input differs from the recorded one. The quads stay in local
 * space, so moving the object needs no new layout.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Texture.h"

#include <limits>

MOODSLOPE_COMPONENT_NAMED(engine::TextMesh, "TextMesh")

namespace engine {

Font* TextMesh::UsedFont() const {
    return font ? font : Font::Default();
}

const Material* TextMesh::defaultMaterial() const {
    return DefaultMaterials::text();
}

const std::vector<GlyphQuad>& TextMesh::LocalQuads() const {
    Font* f = UsedFont();
    // characterSize belongs to the key because the stored quads are already scaled by it; color is
    // left out, being applied in Emit.
    const float settings[3] = {characterSize, lineSpacing, static_cast<float>(alignment)};
    if (f == laidOutFont_ && text == laidOutText_ && anchor == laidOutAnchor_ &&
        std::equal(std::begin(settings), std::end(settings), std::begin(laidOutSettings_)))
        return quads_;
    laidOutFont_ = f;
    laidOutText_ = text;
    laidOutAnchor_ = anchor;
    std::copy(std::begin(settings), std::end(settings), std::begin(laidOutSettings_));
    quads_.clear();
    // The key is recorded by now, so without a font the empty result is reused too.
    if (!f) return quads_;
    Vector2 size;
    quads_ = f->Layout(text, alignment, lineSpacing, size);
    // Anchor against the block: the first line's ascender on top, the last line's bottom below.
    const float top = f->ascender() / static_cast<float>(f->pixelSize());
    const float bottom = top - size.y;
    // Relies on TextAnchor's order, three columns per row from the top: middleRight is 5, giving
    // column 2, row 1.
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // Alignment already centred or right-aligned the lines around x = 0.
    const float left = alignment == TextAlignment::left     ? 0.0f
                       : alignment == TextAlignment::center ? -size.x * 0.5f
                                                            : -size.x;
    // For centred text 4 wide, left is -2; column 2 gives dx = -2, so the block spans -4 to 0.
    const float dx = -(left + size.x * 0.5f * static_cast<float>(column));
    const float dy = -(top - (top - bottom) * 0.5f * static_cast<float>(row));
    for (auto& q : quads_) {
        // Shift first, then scale: dx and dy are in the layout's unscaled units.
        q.min = (q.min + Vector2(dx, dy)) * characterSize;
        q.max = (q.max + Vector2(dx, dy)) * characterSize;
    }
    return quads_;
}

Bounds TextMesh::worldBounds() const {
    const auto& quads = LocalQuads();
    // Without quads the loop below would leave lo and hi at their inverted starting limits.
    if (quads.empty()) return Bounds{transform().position(), Vector3(0.0f)};
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (auto& q : quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    return Bounds::FromMinMax(Vector3(lo, 0.0f), Vector3(hi, 0.0f))
        .Transformed(transform().localToWorldMatrix());
}

void TextMesh::Emit(DrawList& list, const Camera&) const {
    Font* f = UsedFont();
    const auto& quads = LocalQuads();
    if (!f || quads.empty()) return;
    list.BeginDraw(drawMaterial(), f->atlas());
    const Matrix4& m = transform().localToWorldMatrix();
    for (auto& q : quads) list.AddQuad(m, q.min, q.max, q.uvMin, q.uvMax, color);
}

void TextMesh::Reflect(Reflector& r) {
    Renderer::Reflect(r);
    r.Field("text", text);
    r.Field("font", font);
    r.Field("characterSize", characterSize);
    r.Field("lineSpacing", lineSpacing);
    r.Field("anchor", anchor);
    r.Field("alignment", alignment);
    r.Field("color", color);
}

}  // namespace engine
