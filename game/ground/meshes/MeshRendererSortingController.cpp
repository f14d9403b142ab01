/*
 * Pushes a sorting order and layer name onto a mesh renderer looked up once in Awake, then has
 * Update compare both with the values last applied.
 */
#include "game/ground/meshes/MeshRendererSortingController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"

MOODSLOPE_COMPONENT(MeshRendererSortingController)

void MeshRendererSortingController::Awake() {
    meshRenderer = GetComponentInChildren<engine::MeshRenderer>();
    Apply();
}

void MeshRendererSortingController::Apply() {
    sO = sortingOrder;
    lName = sortingLayerName;
    // With no renderer the values still count as applied, so Update returns early until one
    // changes.
    if (!meshRenderer) return;
    meshRenderer->sortingOrder = sO;
    meshRenderer->SetSortingLayerName(lName);
}

void MeshRendererSortingController::Update() {
    if (sortingOrder == sO && sortingLayerName == lName) return;
    if (meshRenderer) {
        // Going from order 0 to 5 under the same layer writes 5 and skips the layer call.
        if (sortingOrder != sO) meshRenderer->sortingOrder = sortingOrder;
        if (sortingLayerName != lName) meshRenderer->SetSortingLayerName(sortingLayerName);
    }
    sO = sortingOrder;
    lName = sortingLayerName;
}

void MeshRendererSortingController::Reflect(engine::Reflector& r) {
    r.Field("sortingOrder", sortingOrder);
    r.Field("sortingLayerName", sortingLayerName);
}
