#pragma once
// One edge strip of a ground piece (grass, snow crust): a strip mesh along the piece's curve.

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/ground/meshes/Mesh2DUtility.h"

#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

class GroundEdgeMeshController : public engine::Component {
public:
    engine::MeshRenderer* meshRenderer = nullptr;
    engine::MeshFilter* meshFilter = nullptr;
    /// How far the strip's top edge lies above the curve.
    float heightOffset = 0.0f;
    /// How far its bottom edge lies below the curve.
    float edgeThickness = 1.0f;
    /// Texture stretch along the strip: 1 makes one repeat as long as the strip is tall.
    float edgeStretch = 0.5f;
    bool setup = false;

    void Setup();
    /// Shows a strip along `curve`, whose strip frame is `frame` (built once for all of a
    /// piece's strips); `edgeOffset` is the texture u it starts at, on return the u it ends at.
    void SetCurve(const std::vector<engine::Vector2>& curve, const Mesh2DUtility::SplineFrame& frame,
                  float uvHeight, float& edgeOffset);
    void ClearMesh();
    /// Shows nothing until SetCurve builds the strip again; its mesh's storage is kept for that.
    void Hide();
    /// True from Hide until the next SetCurve.
    bool hidden() const { return hidden_; }

    void Awake() override { Setup(); }
    void Reflect(engine::Reflector& r) override;

private:
    std::shared_ptr<engine::Mesh> spare_;  // the hidden strip's mesh, filled again when it shows
    bool hidden_ = false;
};
