#include "engine/render/SortingGroup.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SortingLayer.h"

MOODSLOPE_COMPONENT_NAMED(engine::SortingGroup, "SortingGroup")

namespace engine {

void SortingGroup::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    sortingLayerValue_ = SortingLayer::ValueOf(sortingLayerName_);
}

int SortingGroup::sortingLayerValue() const {
    if (sortingLayerValue_ < 0) sortingLayerValue_ = SortingLayer::ValueOf(sortingLayerName_);
    return sortingLayerValue_;
}

void SortingGroup::Reflect(Reflector& r) {
    std::string layer = sortingLayerName_;
    r.Field("sortingLayerName", layer);
    if (r.isReading() && layer != sortingLayerName_) SetSortingLayerName(layer);
    r.Field("sortingOrder", sortingOrder);
}

}  // namespace engine
