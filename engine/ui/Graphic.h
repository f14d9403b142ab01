#pragma once
// Something an interface canvas draws and the pointer can hit: a colour over a rectangle,
// filled by the kind (an image, text). Geometry is made in the rectangle's own space; the
// canvas's batcher moves it to pixels and joins neighbours of the same texture.

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace engine {

class Material;
class RectTransform;
class Texture;

/// Triangles of one graphic in its rectangle's space.
struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// An axis-aligned quad p0..p1 textured uv0..uv1.
    void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    std::uint32_t AddVertex(Vector2 p, Vector2 uv, const Color& color);
};

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Takes pointer hits (and so blocks what lies below).
    bool raycastTarget = true;
    /// Draws with this material instead of the canvas's (a blurred image); nullptr: the
    /// canvas's. Owned by the asset store. A graphic with its own material is its own batch.
    Material* material = nullptr;

    /// The material it is drawn with: its own, else `canvasMaterial`.
    const Material* materialForRendering(const Material* canvasMaterial) const {
        return material ? material : canvasMaterial;
    }

    /// The texture it samples (white for a plain colour).
    virtual const Texture* mainTexture() const;
    /// Appends its triangles (rectangle space, vertex colours include `color`).
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    /// Its natural size in canvas units, for layout groups; negative where it has none.
    virtual Vector2 preferredSize() { return Vector2(-1.0f); }

    RectTransform* rectTransform() const;
    /// Whether a pixel position falls on it (its rectangle, as placed by the last layout).
    bool Raycast(Vector2 screenPoint) const;

    void Reflect(Reflector& r) override;
};

}  // namespace engine
