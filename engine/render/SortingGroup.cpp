#include "engine/render/SortingGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RuntimeReset.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SortingLayer.h"

#include <unordered_map>

MOODSLOPE_COMPONENT_NAMED(engine::SortingGroup, "SortingGroup")

namespace engine {

namespace {
// How many awoken groups each object carries. Entries leave with their group (on destruction
// at the latest), so no object that is gone is ever looked up by its old address.
std::unordered_map<const GameObject*, int>& Owners() {
    static std::unordered_map<const GameObject*, int> owners;
    return owners;
}
}  // namespace

}  // namespace engine

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("sorting group owners", [] { engine::Owners().clear(); })

namespace engine {

void SortingGroup::Awake() {
    if (registered_) return;
    ++Owners()[&gameObject()];
    registered_ = true;
}

void SortingGroup::OnDestroy() {
    Forget();
}

SortingGroup::~SortingGroup() {
    Forget();
}

void SortingGroup::Forget() {
    if (!registered_) return;
    registered_ = false;
    auto& owners = Owners();
    auto it = owners.find(&gameObject());
    if (it != owners.end() && --it->second <= 0) owners.erase(it);
}

const SortingGroup* SortingGroup::Around(const GameObject& object) {
    const auto& owners = Owners();
    if (owners.empty()) return nullptr;
    // A drawn renderer's object and all its ancestors are active, and every group on them
    // has awoken: only the objects listed can carry one.
    for (const GameObject* o = &object; o; o = o->parentObject()) {
        if (!o->activeInHierarchy() || !owners.contains(o)) continue;
        if (const SortingGroup* group = o->GetComponent<SortingGroup>()) return group;
    }
    return nullptr;
}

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
