#include "modules/utilitycollection/ObjectExtensionMethods.h"

namespace WispModules::UtilityCollection::ObjectExtensionMethods {

bool IsInterfaceRect(const engine::GameObject& object) {
    // By registered name, so this layer needs no link to the interface canvas.
    for (auto& component : object.components())
        if (component->TypeName() == "RectTransform") return true;
    return false;
}

TimeType GetTimeType(const engine::Component& behaviour) {
    return IsInterfaceRect(behaviour.gameObject()) ? TimeType::interfaceDeltaTime : TimeType::deltaTime;
}

void CopyLayer(engine::GameObject& object, const engine::GameObject& other, bool includeChildren) {
    object.SetLayer(other.layer());
    if (!includeChildren) return;
    for (auto& child : object.children()) CopyLayer(*child, other, true);
}

}  // namespace WispModules::UtilityCollection::ObjectExtensionMethods
