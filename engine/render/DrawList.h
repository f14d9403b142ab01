#pragma once
// The geometry of one camera's frame, in world space, grouped into batches: consecutive
// draws with the same material and texture share one draw call. Built on the CPU (no GL),
// so it is what tests and benchmarks look at.

#include "engine/math/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

class Material;
class Texture;

struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct DrawBatch {
    const Material* material = nullptr;
    /// Stands in for the material's "_MainTex" (a sprite's texture); nullptr keeps the material's.
    const Texture* texture = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class DrawList {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawBatch> batches;

    void Clear();
    /// Starts a draw; returns the index of the first vertex it will add. Joins the last batch
    /// when material and texture are the same.
    std::uint32_t BeginDraw(const Material* material, const Texture* texture);
    void AddVertex(const Vector3& position, const Vector2& uv, const Color& color) {
        vertices.push_back({position, uv, color});
    }
    /// Two triangles over four vertices from `base`: (0, 1, 2) and (0, 2, 3).
    void AddQuadIndices(std::uint32_t base);
    /// A quad of the rectangle p0..p1 (local, lower left to upper right) through `matrix`,
    /// textured uv0..uv1.
    void AddQuad(const Matrix4& matrix, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color);
    void AddIndex(std::uint32_t index) {
        indices.push_back(index);
        ++batches.back().indexCount;
    }
    std::size_t drawCalls() const { return batches.size(); }
};

}  // namespace engine
