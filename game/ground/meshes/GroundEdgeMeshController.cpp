/*
 * Builds the strip that runs along a piece's outline and shows it through the mesh filter. Hide
 * takes the mesh off the filter but keeps it aside, and the next SetCurve puts it back to be
 * refilled. The running texture offset passes through each SetCurve, so pieces have to be built in
 * chain order for the texture to join up.
 */
#include "game/ground/meshes/GroundEdgeMeshController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ground/meshes/Mesh2DUtility.h"

MOODSLOPE_COMPONENT(GroundEdgeMeshController)

void GroundEdgeMeshController::Setup() {
    if (setup) return;
    setup = true;
    meshRenderer = GetComponent<engine::MeshRenderer>();
    meshFilter = GetComponent<engine::MeshFilter>();
}

void GroundEdgeMeshController::SetCurve(const std::vector<engine::Vector2>& curve,
                                        const Mesh2DUtility::SplineFrame& frame, float uvHeight,
                                        float& edgeOffset) {
    Setup();
    hidden_ = false;
    if (!meshFilter) {
        // Nothing shows it, but the offset still runs on as if it did.
        Mesh2DUtility::SplineToMesh(curve, frame, heightOffset, edgeThickness, uvHeight, edgeStretch,
                                    edgeOffset);
        return;
    }
    // The kept mesh is used only when the filter has none; otherwise the next line lets it go.
    if (!meshFilter->mesh) meshFilter->mesh = std::move(spare_);
    spare_.reset();
    Mesh2DUtility::SplineToMesh(curve, frame, heightOffset, edgeThickness, uvHeight, edgeStretch, edgeOffset,
                                Mesh2DUtility::Reusable(meshFilter->mesh, "Strip"));
}

void GroundEdgeMeshController::Hide() {
    Setup();
    hidden_ = true;
    // A second Hide in a row stops here, so the mesh already set aside is not replaced by an empty
    // one.
    if (!meshFilter || !meshFilter->mesh) return;
    spare_ = std::move(meshFilter->mesh);
    meshFilter->mesh.reset();
}

// Leaves a mesh set aside by Hide, and the hidden state, as they are.
void GroundEdgeMeshController::ClearMesh() {
    Setup();
    if (meshFilter) meshFilter->mesh.reset();
}

void GroundEdgeMeshController::Reflect(engine::Reflector& r) {
    r.Field("heightOffset", heightOffset);
    r.Field("edgeThickness", edgeThickness);
    r.Field("edgeStretch", edgeStretch);
}
