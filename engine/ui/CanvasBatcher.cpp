#include "engine/ui/CanvasBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <limits>

namespace engine {

void CanvasBatcher::Build(Canvas& canvas, const Material* material, DrawList& out) {
    out.Clear();
    items_.clear();
    mesh_.Clear();
    canvas.EnsureLayout();
    graphics_.clear();
    GraphicRaycaster::CollectGraphics(canvas, graphics_);
    // Every graphic's triangles in pixels, in one scratch mesh.
    for (Graphic* g : graphics_) {
        const float alpha = g->color.a * CanvasGroup::GroupAlpha(g->gameObject());
        if (alpha <= 0.0f) continue;
        Item item{};
        item.graphic = g;
        item.texture = g->mainTexture();
        item.textureId = item.texture ? item.texture->id() : 0;
        item.firstVertex = static_cast<std::uint32_t>(mesh_.vertices.size());
        item.firstIndex = static_cast<std::uint32_t>(mesh_.indices.size());
        g->PopulateMesh(mesh_);
        item.vertexCount = static_cast<std::uint32_t>(mesh_.vertices.size()) - item.firstVertex;
        item.indexCount = static_cast<std::uint32_t>(mesh_.indices.size()) - item.firstIndex;
        if (item.indexCount == 0) continue;
        const float groupAlpha = alpha / std::max(g->color.a, 1e-6f);
        const Matrix4& m = g->transform().localToWorldMatrix();
        item.min = Vector2(std::numeric_limits<float>::max());
        item.max = Vector2(std::numeric_limits<float>::lowest());
        for (std::uint32_t v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v) {
            Vertex& vertex = mesh_.vertices[v];
            vertex.position = Vector3(m * Vector4(vertex.position, 1.0f));
            vertex.color.a *= groupAlpha;
            item.min = glm::min(item.min, Vector2(vertex.position));
            item.max = glm::max(item.max, Vector2(vertex.position));
        }
        item.depth = 0;
        for (const Item& earlier : items_) {
            const bool overlaps = earlier.min.x < item.max.x && item.min.x < earlier.max.x &&
                                  earlier.min.y < item.max.y && item.min.y < earlier.max.y;
            if (overlaps)
                item.depth =
                    std::max(item.depth, earlier.depth + (earlier.textureId == item.textureId ? 0 : 1));
        }
        items_.push_back(item);
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.textureId < b.textureId;
    });
    for (const Item& item : items_) {
        const std::uint32_t base = out.BeginDraw(material, item.texture);
        for (std::uint32_t v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v) {
            const Vertex& vertex = mesh_.vertices[v];
            out.AddVertex(vertex.position, vertex.uv, vertex.color);
        }
        for (std::uint32_t i = item.firstIndex; i < item.firstIndex + item.indexCount; ++i)
            out.AddIndex(base + mesh_.indices[i] - item.firstVertex);
    }
}

}  // namespace engine
