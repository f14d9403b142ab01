#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

std::uint32_t DrawList::BeginDraw(const Material* material, const Texture* texture) {
    if (batches.empty() || batches.back().material != material || batches.back().texture != texture)
        batches.push_back({material, texture, static_cast<std::uint32_t>(indices.size()), 0});
    return static_cast<std::uint32_t>(vertices.size());
}

void DrawList::AddQuadIndices(std::uint32_t base) {
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    batches.back().indexCount += 6;
}

}  // namespace engine
