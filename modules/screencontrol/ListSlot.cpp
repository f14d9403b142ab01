/*
 * Applies a slot's index, size and active state to the object the layout group arranges. Without a
 * transform these calls change nothing but the stored index, and enabled() is false.
 */
#include "modules/screencontrol/ListSlot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace WispModules::ScreenControl {

bool ListSlot::enabled() const {
    return transform && transform->gameObject().activeSelf();
}

void ListSlot::SetSlotIndex(int i) {
    slotIndex = i;
    if (transform) transform->transform().SetSiblingIndex(i + 1);
}

void ListSlot::SetWidth(float width) {
    if (!transform) return;
    transform->SetSizeDelta({width, transform->sizeDelta().y});
    // The layout element, if there is one, gets the same width, so a layout group that sizes by
    // preferred width agrees with the rectangle.
    if (auto* layout = transform->gameObject().GetComponent<engine::LayoutElement>())
        layout->preferredWidth = width;
}

void ListSlot::SetHeight(float height) {
    if (!transform) return;
    transform->SetSizeDelta({transform->sizeDelta().x, height});
    if (auto* layout = transform->gameObject().GetComponent<engine::LayoutElement>())
        layout->preferredHeight = height;
}

void ListSlot::Enable() {
    if (transform) transform->gameObject().SetActive(true);
}

void ListSlot::Disable() {
    if (transform) transform->gameObject().SetActive(false);
}

}  // namespace WispModules::ScreenControl
