/*
 * Compares a renderer's sorting layer and order with the stored settings in each LateUpdate and
 * writes back what differs. The renderer is looked up lazily and cached, and that lookup also
 * fills in the layer name, so LateUpdate must call renderer() before it reads sortingLayer.
 */
#include "modules/utilitypresentation/RendererSortingController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SortingLayer.h"

namespace WispModules::UtilityCollection {

int SortingLayerSetting::layerID() const {
    return engine::SortingLayer::ValueOf(layerName);
}

void SortingLayerSetting::Reflect(engine::Reflector& r) {
    r.Field("layerName", layerName);
}

engine::Renderer* RendererSortingController::renderer() {
    if (!renderer_) {
        renderer_ = gameObject().GetComponent<engine::Renderer>();
        // The renderer's current layer replaces the stored name when it is found; sortingOrder is
        // not taken over and keeps its own value.
        if (renderer_) sortingLayer.layerName = renderer_->sortingLayerName();
    }
    return renderer_.Get();
}

void RendererSortingController::LateUpdate() {
    engine::Renderer* target = renderer();
    if (!target) return;
    // Layers are compared by the value their name resolves to, while the change itself is made by
    // name.
    if (target->sortingLayerValue() != sortingLayer.layerID())
        target->SetSortingLayerName(sortingLayer.layerName);
    if (target->sortingOrder != sortingOrder) target->sortingOrder = sortingOrder;
}

void RendererSortingController::Reflect(engine::Reflector& r) {
    r.Field("sortingLayer", sortingLayer);
    r.Field("sortingOrder", sortingOrder);
}

}  // namespace WispModules::UtilityCollection

MOODSLOPE_COMPONENT_NAMED(WispModules::UtilityCollection::RendererSortingController,
                          "RendererSortingController")
