/*
 * Finds the topmost rectangle in an unbroken chain of parents and expresses a rectangle's position
 * relative to it.
 */
#include "modules/utilitypresentation/RectTransformExtensionMethods.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace WispModules::UtilityCollection::RectTransformExtensionMethods {

engine::RectTransform& GetRootRectTransform(engine::RectTransform& rect) {
    engine::RectTransform* root = &rect;
    for (engine::GameObject* o = rect.gameObject().parentObject(); o; o = o->parentObject()) {
        auto* above = o->GetComponent<engine::RectTransform>();
        // The first parent without a RectTransform ends the climb, so rectangles above such a gap
        // are not considered.
        if (!above) break;
        root = above;
    }
    return *root;
}

engine::Vector3 GetRootPosition(engine::RectTransform& rect) {
    // For a rectangle that is its own root this gives zero, apart from rounding.
    return GetRootRectTransform(rect).transform().InverseTransformPoint(rect.transform().position());
}

}  // namespace WispModules::UtilityCollection::RectTransformExtensionMethods
