#pragma once
// Flat meshes for the ground: a filled outline, world-anchored texture coordinates for it,
// and a strip along a polyline whose texture runs on seamlessly from piece to piece.
// Every mesh lies in z = 0, is white (no colours: the mesh's own default), has its bounds
// recomputed and no normals (nothing flat that faces the camera needs them). Each builder also
// fills a mesh it is given, reusing its lists' storage: a piece rebuilt from its pool allocates
// nothing once its lists are long enough.

#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
}

class Mesh2DUtility {
public:
    /// What every strip along one polyline shares: the miter at each point, the length of
    /// each segment (lengths[0] is 0) and the points that get vertices (empty: every point).
    /// Built once per curve for all of a piece's strips.
    struct SplineFrame {
        std::vector<engine::Vector2> miters;
        std::vector<float> lengths;
        /// Ascending indices into the polyline, first and last included, or empty.
        std::vector<int> kept;
    };
    /// The mesh in `slot` when nothing else shares it (to be filled again), else a new one
    /// named `name` put there.
    static engine::Mesh& Reusable(std::shared_ptr<engine::Mesh>& slot, const char* name);

    /// Miters and lengths for `spline`; every point keeps its vertices.
    static void BuildSplineFrame(const std::vector<engine::Vector2>& spline, SplineFrame& frame);
    /// Leaves out of `frame.kept` the points on straight runs: a point goes when the line, and
    /// every row from `above` over it to `below` under it along the miters, pass within
    /// `tolerance` (world units) of it going straight from the kept point before to the one
    /// after. The ends stay, and so do points within `above` of either end of the piece's x
    /// range (a strip's top is held inside it there). A tolerance of 0 or less keeps every
    /// point. Call after BuildSplineFrame.
    static void KeepBends(const std::vector<engine::Vector2>& spline, float tolerance, float above,
                          float below, SplineFrame& frame);

    /// The outline's points as vertices (in order), triangulated; no texture coordinates.
    static std::shared_ptr<engine::Mesh> OutlineToMesh(const std::vector<engine::Vector2>& outline);
    static void OutlineToMesh(const std::vector<engine::Vector2>& outline, engine::Mesh& mesh);

    /// The body under `curve` (x rising from point to point): down to `depth` below the line
    /// from the first point to the last. Drawn as one wide band under the curve's lowest point
    /// plus a column under each segment, so most of it is a few large triangles that cover
    /// whole screen tiles (cheap for a software rasteriser, and it hides what lies under it)
    /// rather than long slivers. A curve whose x does not rise throughout, or that dips to the
    /// bottom, is triangulated as an outline instead. The inner columns reach a hair into the
    /// band (no T-junctions, so no pixel left open between them). No texture coordinates. With `kept`
    /// (ascending indices, first and last included) the banded body stands its columns on
    /// those points only; the outline always takes every point.
    static std::shared_ptr<engine::Mesh> CurveBodyToMesh(const std::vector<engine::Vector2>& curve,
                                                         float depth, const std::vector<int>* kept = nullptr);
    static void CurveBodyToMesh(const std::vector<engine::Vector2>& curve, float depth,
                                const std::vector<int>* kept, engine::Mesh& mesh);

    /// u = (width / height of the material's main texture) * (x + offset.x) / scale,
    /// v = (y + offset.y) / scale. A material without a texture counts as square.
    static engine::Mesh& SetMaterialUV(engine::Mesh& mesh, const engine::Material* material, float scale,
                                       engine::Vector2 offset);

    /// A strip along `spline`: its top edge `heightOffset` above the line (held inside the
    /// piece's x range), its bottom edge `thickness` below. v runs 0 at the top to -1 at the
    /// bottom; u advances with the length along the line times `stretch` over `uvHeight`,
    /// starting from `xOffset`, which on return holds u at the last point.
    static std::shared_ptr<engine::Mesh> SplineToMesh(const std::vector<engine::Vector2>& spline,
                                                      float heightOffset, float thickness, float uvHeight,
                                                      float stretch, float& xOffset);
    /// The same strip from a frame built for `spline`, with vertices at the frame's kept points.
    static std::shared_ptr<engine::Mesh> SplineToMesh(const std::vector<engine::Vector2>& spline,
                                                      const SplineFrame& frame, float heightOffset,
                                                      float thickness, float uvHeight, float stretch,
                                                      float& xOffset);
    static void SplineToMesh(const std::vector<engine::Vector2>& spline, const SplineFrame& frame,
                             float heightOffset, float thickness, float uvHeight, float stretch,
                             float& xOffset, engine::Mesh& mesh);
};
