/*
 * Gathers a canvas's visible graphics into one scratch mesh in pixels, cuts them to their mask
 * rectangles, gives them a batch depth and writes them to the draw list in sorted order. Build
 * drives the work, and calls Clip for graphics that stick out of their mask. An Item refers to its
 * geometry by ranges into mesh_, so the mesh may grow but must not be reordered until the last
 * loop has copied those ranges out. items_ stays filled afterwards, because graphicsDrawn reads
 * its size.
 */
#include "engine/ui/CanvasBatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
            a.color + (b.color - a.color) * t};
}

// Cuts a convex polygon by one edge of the clip rectangle: keeps the side where
// sign * (p[axis] - limit) >= 0.
void ClipBy(std::vector<Vertex>& poly, int axis, float limit, float sign, std::vector<Vertex>& scratch) {
    // scratch must not be the same vector as poly, since it is emptied here while poly is still
    // being read.
    scratch.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        // The modulo closes the outline, so the last corner is paired with the first.
        const Vertex& b = poly[(i + 1) % poly.size()];
        const float da = sign * (a.position[axis] - limit), db = sign * (b.position[axis] - limit);
        // A corner exactly on the limit counts as inside. With sign -1 the test turns round and
        // keeps positions at or below the limit.
        if (da >= 0.0f) scratch.push_back(a);
        // The two distances lie on different sides here, so da - db cannot be zero. With limit 10
        // and sign 1, an edge from 4 to 16 gives da = -6 and db = 6, so t = 0.5 and the new corner
        // lands on 10, with uv and colour blended alike.
        if ((da >= 0.0f) != (db >= 0.0f)) scratch.push_back(Lerp(a, b, da / (da - db)));
    }
    poly.swap(scratch);
}

}  // namespace

// Collects the cut triangles in local vectors first, because the loop still reads the old ones
// from mesh_. The old vertices and indices stay in mesh_, but the item's ranges no longer point at
// them. When nothing is left inside, indexCount becomes 0 and the caller has to drop the item, as
// its min and max are then the inverted start values.
void CanvasBatcher::Clip(Item& item, const Rect& clip) {
    // Every triangle of the item, cut to the rectangle and re-fanned at the end of the mesh.
    const std::uint32_t firstIndex = item.firstIndex, count = item.indexCount;
    std::vector<Vertex> poly, scratch;
    std::vector<Vertex> outVertices;
    std::vector<std::uint32_t> outIndices;
    Vector2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (std::uint32_t i = firstIndex; i + 2 < firstIndex + count; i += 3) {
        poly = {mesh_.vertices[mesh_.indices[i]], mesh_.vertices[mesh_.indices[i + 1]],
                mesh_.vertices[mesh_.indices[i + 2]]};
        // Four cuts in turn: left, right, lower and upper limit. Each can add one corner to a
        // convex polygon, so a triangle ends with at most seven.
        ClipBy(poly, 0, clip.x, 1.0f, scratch);
        if (!poly.empty()) ClipBy(poly, 0, clip.x + clip.width, -1.0f, scratch);
        if (!poly.empty()) ClipBy(poly, 1, clip.y, 1.0f, scratch);
        if (!poly.empty()) ClipBy(poly, 1, clip.y + clip.height, -1.0f, scratch);
        if (poly.size() < 3) continue;
        const auto base = static_cast<std::uint32_t>(outVertices.size());
        for (const Vertex& v : poly) {
            outVertices.push_back(v);
            lo = glm::min(lo, Vector2(v.position));
            hi = glm::max(hi, Vector2(v.position));
        }
        // A fan around the first corner turns n corners into n - 2 triangles: five corners give
        // (0,1,2), (0,2,3) and (0,3,4).
        for (std::uint32_t k = 1; k + 1 < poly.size(); ++k)
            outIndices.insert(outIndices.end(), {base, base + k, base + k + 1});
    }
    item.firstVertex = static_cast<std::uint32_t>(mesh_.vertices.size());
    item.vertexCount = static_cast<std::uint32_t>(outVertices.size());
    item.firstIndex = static_cast<std::uint32_t>(mesh_.indices.size());
    item.indexCount = static_cast<std::uint32_t>(outIndices.size());
    mesh_.vertices.insert(mesh_.vertices.end(), outVertices.begin(), outVertices.end());
    // The collected indices count from 0, while those in mesh_ count from the start of the whole
    // mesh, hence the shift.
    for (std::uint32_t index : outIndices) mesh_.indices.push_back(item.firstVertex + index);
    item.min = lo;
    item.max = hi;
}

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
        // Fully transparent graphics are left out before their mesh is built, so they neither
        // raise the depth of later ones nor count in graphicsDrawn.
        if (alpha <= 0.0f) continue;
        Item item{};
        item.graphic = g;
        item.texture = g->mainTexture();
        // Graphics without a texture share id 0 and so can batch with one another.
        item.textureId = item.texture ? item.texture->id() : 0;
        item.firstVertex = static_cast<std::uint32_t>(mesh_.vertices.size());
        item.firstIndex = static_cast<std::uint32_t>(mesh_.indices.size());
        g->PopulateMesh(mesh_);
        item.vertexCount = static_cast<std::uint32_t>(mesh_.vertices.size()) - item.firstVertex;
        item.indexCount = static_cast<std::uint32_t>(mesh_.indices.size()) - item.firstIndex;
        if (item.indexCount == 0) continue;
        // Divides the graphic's own alpha out again, leaving the groups' share for the vertices:
        // with color.a 0.5 and groups at 0.4, alpha is 0.2 and this gives 0.4. The lower bound
        // keeps the divisor above zero.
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
        if (Rect clip; RectMask2D::ClipRectFor(g->gameObject(), clip)) {
            // An item wholly inside its mask keeps its triangles as they are, which saves the
            // cutting and the copy.
            const bool inside = item.min.x >= clip.x && item.min.y >= clip.y &&
                                item.max.x <= clip.x + clip.width && item.max.y <= clip.y + clip.height;
            if (!inside) Clip(item, clip);
            if (item.indexCount == 0) continue;
        }
        item.depth = 0;
        // Compares with each item kept so far, so the cost grows with the square of their number.
        // The tests are strict: rectangles that merely share an edge do not overlap. A text over a
        // panel of another texture at depth 0 gets depth 1, and a second text over the first stays
        // at 1.
        for (const Item& earlier : items_) {
            const bool overlaps = earlier.min.x < item.max.x && item.min.x < earlier.max.x &&
                                  earlier.min.y < item.max.y && item.min.y < earlier.max.y;
            if (overlaps)
                item.depth =
                    std::max(item.depth, earlier.depth + (earlier.textureId == item.textureId ? 0 : 1));
        }
        items_.push_back(item);
    }
    // The sort has to be stable: items equal in depth and texture may overlap, and must keep the
    // order they were collected in.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.textureId < b.textureId;
    });
    for (const Item& item : items_) {
        // Rebases the indices from the scratch mesh to the draw list: with firstVertex 40 and base
        // 8, index 42 becomes 10.
        const std::uint32_t base = out.BeginDraw(item.graphic->materialForRendering(material), item.texture);
        for (std::uint32_t v = item.firstVertex; v < item.firstVertex + item.vertexCount; ++v) {
            const Vertex& vertex = mesh_.vertices[v];
            out.AddVertex(vertex.position, vertex.uv, vertex.color);
        }
        for (std::uint32_t i = item.firstIndex; i < item.firstIndex + item.indexCount; ++i)
            out.AddIndex(base + mesh_.indices[i] - item.firstVertex);
    }
}

}  // namespace engine
