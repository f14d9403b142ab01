#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <vector>

namespace WispModules::UtilityCollection::ObjectExtensionMethods {

bool IsInterfaceRect(const engine::GameObject& object) {
    // By registered name, so this layer needs no link to the interface canvas. Asked every frame
    // (a relocator's clock), so the answer is kept for each component type by its number: the
    // name is a table lookup and a copy of a string. One table per thread, no lock.
    enum : signed char { unknown, other, rect };
    thread_local std::vector<signed char> byType;
    for (auto& component : object.components()) {
        const int type = component->typeIndex();
        if (type < 0) {
            if (component->TypeName() == "RectTransform") return true;
            continue;
        }
        const auto index = static_cast<std::size_t>(type);
        if (index >= byType.size()) byType.resize(index + 1, unknown);
        if (byType[index] == unknown) byType[index] = component->TypeName() == "RectTransform" ? rect : other;
        if (byType[index] == rect) return true;
    }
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
