/*
 * Holds what graphics share: AddQuad builds on AddVertex and AddTriangle to append geometry, the
 * base texture is plain white, and Raycast answers hits from the rectangle and mask.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::uint32_t UiMesh::AddVertex(Vector2 p, Vector2 uv, const Color& color) {
    vertices.push_back({Vector3(p, 0.0f), uv, color});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

// Corners run round the edge, so both triangles share the p0-p1 diagonal and one winding. Indices
// count from `a`, so quads can be appended: after 4 vertices they are 4, 5, 6 and 4, 6, 7.
void UiMesh::AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color) {
    const std::uint32_t a = AddVertex(p0, uv0, color);
    AddVertex({p0.x, p1.y}, {uv0.x, uv1.y}, color);
    AddVertex(p1, uv1, color);
    AddVertex({p1.x, p0.y}, {uv1.x, uv0.y}, color);
    AddTriangle(a, a + 1, a + 2);
    AddTriangle(a, a + 2, a + 3);
}

const Texture* Graphic::mainTexture() const {
    return DefaultMaterials::white();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->ContainsWorldPoint(screenPoint)) return false;
    // What a mask cuts away cannot be hit either.
    Rect clip;
    // `clip` is read only when ClipRectFor returns true; otherwise the rectangle test alone
    // decides.
    return !RectMask2D::ClipRectFor(gameObject(), clip) || clip.Contains(screenPoint);
}

void Graphic::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("raycastTarget", raycastTarget);
    r.Field("material", material);
}

}  // namespace engine
