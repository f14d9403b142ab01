/*
 * Turns the mesh of the neighbouring MeshFilter into world-space vertices and indices in the draw
 * list. Both the bounds and the drawing reach the mesh through filter(), and both cope with a
 * missing filter or mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"

MOODSLOPE_COMPONENT_NAMED(engine::MeshFilter, "MeshFilter")
MOODSLOPE_COMPONENT_NAMED(engine::MeshRenderer, "MeshRenderer")

namespace engine {

void MeshRenderer::Awake() {
    filter_ = GetComponent<MeshFilter>();
}

MeshFilter* MeshRenderer::filter() const {
    // Looked up again while the reference is empty, so a filter added after Awake is still found.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_.Get();
}

Bounds MeshRenderer::worldBounds() const {
    MeshFilter* f = filter();
    // With nothing to show, the box has no size and sits at the object's position.
    if (!f || !f->mesh) return Bounds{transform().position(), Vector3(0.0f)};
    return f->mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Emit(DrawList& list, const Camera&) const {
    MeshFilter* f = filter();
    if (!f || !f->mesh) return;
    const Mesh& mesh = *f->mesh;
    // Checked before BeginDraw, so an empty mesh opens no draw.
    if (mesh.triangles().empty()) return;
    // Meshes go to the list in world space like everything else, so pieces that share a
    // material share a draw call.
    const std::uint32_t base = list.BeginDraw(drawMaterial(), nullptr);
    const Matrix4& m = transform().localToWorldMatrix();
    const auto& vertices = mesh.vertices();
    const auto& colors = mesh.colors();
    const auto& uv = mesh.uv();
    // Vertices without a texture coordinate get (0, 0), and those without a colour get white.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        list.AddVertex(Vector3(m * Vector4(vertices[i], 1.0f)), i < uv.size() ? uv[i] : Vector2(0.0f),
                       i < colors.size() ? colors[i] : Color(1.0f));
    // Mesh indices count from 0, so they are shifted by `base`: with base 100, triangle 0, 1, 2
    // becomes 100, 101, 102.
    for (int index : mesh.triangles()) list.AddIndex(base + static_cast<std::uint32_t>(index));
}

}  // namespace engine
