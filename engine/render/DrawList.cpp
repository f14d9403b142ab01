/*
 * Collects vertices and indices into flat arrays and cuts the indices into batches by material and
 * texture. A draw calls BeginDraw first and then adds its geometry, because index counts go to the
 * last batch.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

std::uint32_t DrawList::BeginDraw(const Material* material, const Texture* texture) {
    // Only neighbours merge, which preserves draw order: materials A, B, A make three batches.
    if (batches.empty() || batches.back().material != material || batches.back().texture != texture)
        batches.push_back({material, texture, static_cast<std::uint32_t>(indices.size()), 0});
    return static_cast<std::uint32_t>(vertices.size());
}

// Needs an open batch. Base 4 appends 4, 5, 6, 4, 6, 7.
void DrawList::AddQuadIndices(std::uint32_t base) {
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    batches.back().indexCount += 6;
}

void DrawList::AddQuad(const Matrix4& m, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1,
                       const Color& color) {
    const std::uint32_t base = static_cast<std::uint32_t>(vertices.size());
    auto corner = [&](float x, float y, float u, float v) {
        AddVertex(Vector3(m * Vector4(x, y, 0.0f, 1.0f)), Vector2(u, v), color);
    };
    // Corners run lower left, upper left, upper right, lower right, so the shared diagonal joins
    // the first and third.
    corner(p0.x, p0.y, uv0.x, uv0.y);
    corner(p0.x, p1.y, uv0.x, uv1.y);
    corner(p1.x, p1.y, uv1.x, uv1.y);
    corner(p1.x, p0.y, uv1.x, uv0.y);
    AddQuadIndices(base);
}

}  // namespace engine
