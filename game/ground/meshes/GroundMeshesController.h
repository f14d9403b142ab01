#pragma once
// The meshes of one ground piece: the solid body below its curve and the edge strips along
// it. A reused piece fills its meshes again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "game/ground/meshes/Mesh2DUtility.h"

#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

class GroundEdgeMeshController;

class GroundMeshesController : public engine::Component {
public:
    /// Draws the body; its shared material's texture sets the body's texture proportions.
    engine::Ref<engine::MeshRenderer> groundRenderer;
    engine::MeshFilter* groundFilter = nullptr;
    /// The strip that carries the layer's running texture offset (may be none).
    engine::Ref<GroundEdgeMeshController> mainEdge;
    /// Every other edge strip on this object and below it, inactive ones too.
    std::vector<GroundEdgeMeshController*> edgeMeshes;
    /// World units per vertical texture repeat of the body.
    float textureScale = 1.0f;
    /// How far the body reaches below the piece's start and end points.
    float depth = 2.0f;
    /// How far (world units) the meshes may stray from the curve where it runs straight, so
    /// those stretches take fewer vertices; 0 keeps a vertex at every curve point.
    float bendTolerance = 0.0f;
    bool setup = false;
    bool hasMesh = false;

    void Setup();
    /// Builds the body and strips for `curve` (local to the piece, starting at (0, 0)).
    /// `edgeOffset` is the layer's running strip offset; the main strip advances it.
    /// Strips other than the main one whose material cannot show anywhere over the piece (an
    /// overlay faded out there) are left hidden until BuildStripsThatShow finds they can.
    void SetCurve(const std::vector<engine::Vector2>& curve, float& edgeOffset);
    /// Builds the strips left hidden by SetCurve whose material can show over the piece now,
    /// as SetCurve would have. Call when a material's shown range has grown.
    void BuildStripsThatShow();

    void Awake() override { Setup(); }
    void Reflect(engine::Reflector& r) override;

private:
    /// Whether any of `edge`'s strip could lie inside its material's shown range.
    bool StripCanShow(const GroundEdgeMeshController& edge) const;

    Mesh2DUtility::SplineFrame frame_;  // of the current curve, kept for strips built later
    // What a strip left hidden is built from later: the curve, the box around it, and the
    // texture offset and height the strips started with.
    std::vector<engine::Vector2> curve_;
    engine::Vector2 curveLow_{0.0f};
    engine::Vector2 curveHigh_{0.0f};
    float stripStartOffset_ = 0.0f;
    float stripUvHeight_ = 0.0f;
    bool stripsHidden_ = false;
};
