#pragma once
// A place in a list view's layout group: an empty rectangle named "slot" the layout group
// arranges, which the element showing its item follows. Slots are kept and reused.

namespace engine {
class RectTransform;
}

namespace WispModules::ScreenControl {

class ListElement;

class ListSlot {
public:
    int slotIndex = 0;
    engine::RectTransform* transform = nullptr;
    ListElement* element = nullptr;

    bool enabled() const;
    /// Also places the slot object at sibling index i + 1 (after the filler before the items).
    void SetSlotIndex(int i);
    void SetWidth(float width);
    void SetHeight(float height);
    void Enable();
    void Disable();
};

}  // namespace WispModules::ScreenControl
