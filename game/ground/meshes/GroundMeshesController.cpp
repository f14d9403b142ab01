#include "game/ground/meshes/GroundMeshesController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ground/meshes/GroundEdgeMeshController.h"
#include "game/ground/meshes/Mesh2DUtility.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(GroundMeshesController)

void GroundMeshesController::Setup() {
    if (setup) return;
    setup = true;
    if (groundRenderer) groundFilter = groundRenderer->GetComponent<engine::MeshFilter>();
    std::vector<GroundEdgeMeshController*> all;
    gameObject().GetComponentsInChildren<GroundEdgeMeshController>(all, true);
    edgeMeshes.clear();
    for (GroundEdgeMeshController* edge : all)
        if (edge != mainEdge.Get()) edgeMeshes.push_back(edge);
}

void GroundMeshesController::SetCurve(const std::vector<engine::Vector2>& curve, float& edgeOffset) {
    Setup();
    if (curve.empty()) return;
    // A reused piece fills its old meshes again; strips that no main strip leads are not
    // rebuilt, so they show nothing.
    if (hasMesh && !mainEdge)
        for (GroundEdgeMeshController* edge : edgeMeshes) edge->ClearMesh();

    // One frame for every strip; the points on straight runs get no vertices in any of them,
    // nor columns in the body.
    Mesh2DUtility::BuildSplineFrame(curve, frame_);
    if (bendTolerance > 0.0f) {
        // The strips' outermost rows over and under the curve bound every row in between.
        float above = 0.0f, below = 0.0f;
        auto reachOf = [&](const GroundEdgeMeshController* edge) {
            above = std::max({above, edge->heightOffset, -edge->edgeThickness});
            below = std::max({below, edge->edgeThickness, -edge->heightOffset});
        };
        if (mainEdge) reachOf(mainEdge.Get());
        for (const GroundEdgeMeshController* edge : edgeMeshes) reachOf(edge);
        Mesh2DUtility::KeepBends(curve, bendTolerance, above, below, frame_);
    }

    // The body: the curve, then down to `depth` below the end point and back to `depth`
    // below the start (the curve starts at (0, 0)).
    if (groundFilter) {
        engine::Mesh& mesh = Mesh2DUtility::Reusable(groundFilter->mesh, "CurveBody");
        Mesh2DUtility::CurveBodyToMesh(curve, depth, &frame_.kept, mesh);
        // Anchored in the world, so the texture joins across pieces.
        const engine::Vector3 position = transform().position();
        Mesh2DUtility::SetMaterialUV(mesh, groundRenderer ? groundRenderer->sharedMaterial : nullptr,
                                     textureScale, engine::Vector2(position.x, position.y));
    }
    hasMesh = true;

    stripsHidden_ = false;
    if (mainEdge) {
        const float startOffset = edgeOffset;
        const float uvHeight = mainEdge->edgeThickness + mainEdge->heightOffset;
        mainEdge->SetCurve(curve, frame_, uvHeight, edgeOffset);
        stripStartOffset_ = startOffset;
        stripUvHeight_ = uvHeight;
        curveLow_ = curveHigh_ = curve.front();
        for (const engine::Vector2& p : curve) {
            curveLow_ = glm::min(curveLow_, p);
            curveHigh_ = glm::max(curveHigh_, p);
        }
        // The other strips start where the main one did and leave the layer's offset alone.
        // Most are overlays of a biome that is not here: those wait until it comes.
        for (GroundEdgeMeshController* edge : edgeMeshes) {
            if (!StripCanShow(*edge)) {
                edge->Hide();
                stripsHidden_ = true;
                continue;
            }
            float offset = startOffset;
            edge->SetCurve(curve, frame_, uvHeight, offset);
        }
        if (stripsHidden_) curve_.assign(curve.begin(), curve.end());
    }
}

void GroundMeshesController::BuildStripsThatShow() {
    if (!stripsHidden_ || !mainEdge) return;
    stripsHidden_ = false;
    for (GroundEdgeMeshController* edge : edgeMeshes) {
        if (!edge->hidden()) continue;
        if (!StripCanShow(*edge)) {
            stripsHidden_ = true;
            continue;
        }
        float offset = stripStartOffset_;
        edge->SetCurve(curve_, frame_, stripUvHeight_, offset);
    }
}

bool GroundMeshesController::StripCanShow(const GroundEdgeMeshController& edge) const {
    const engine::Material* material = edge.meshRenderer ? edge.meshRenderer->drawMaterial() : nullptr;
    if (!material || (std::isinf(material->shownFromX) && std::isinf(material->shownToX))) return true;
    // No strip vertex lies farther from the curve than its offset and thickness together
    // (miters are at most one long); a unit more covers any rounding. Boxed in the world as
    // the drawing boxes the strip, this holds the box it would be culled by.
    const float reach = std::abs(edge.heightOffset) + std::abs(edge.edgeThickness) + 1.0f;
    const engine::Bounds local = engine::Bounds::FromMinMax(engine::Vector3(curveLow_ - reach, 0.0f),
                                                            engine::Vector3(curveHigh_ + reach, 0.0f));
    const engine::Bounds world = local.Transformed(edge.transform().localToWorldMatrix());
    return !(world.max().x < material->shownFromX || world.min().x > material->shownToX);
}

void GroundMeshesController::Reflect(engine::Reflector& r) {
    r.Field("groundRenderer", groundRenderer);
    r.Field("mainEdge", mainEdge);
    r.Field("textureScale", textureScale);
    r.Field("depth", depth);
    r.Field("bendTolerance", bendTolerance);
}
