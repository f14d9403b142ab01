#pragma once
// The base of what a list view shows for one data item: the list makes it from a template,
// gives it its item and slot, moves it between slots when the list changes, and removes it
// with its entity's transition. ListElementOf<T> reads the item as a T.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/screencontrol/ListItem.h"
#include "modules/screencontrol/ScreenElement.h"

#include <vector>

namespace engine {
class LayoutElement;
class RectTransform;
}  // namespace engine
namespace WispModules::Entities {
class Entity;
}

namespace WispModules::ScreenControl {

class ListController;
class ListElementMover;
class ListSlot;
class ScreenInteractable;

class ListElement : public ScreenElement {
public:
    engine::Event<> onItemChanged;
    engine::Event<> onMoved;

    ListController* listController = nullptr;
    ListSlot* targetSlot = nullptr;
    ListItem item;
    bool itemIsSet = false;
    int itemIndex = -1;
    bool isDestroying = false;
    bool destroyed = false;

    ScreenInteractable* interactable();
    Entities::Entity* entityCore();
    ListElementMover* mover();
    bool isMoving();
    bool isSelected();
    engine::RectTransform* rectTransform();

    /// Takes its place in `slot` (of `list`): its item, a jump to the slot, then it appears
    /// (at once when `instant`) unless the list's sequence shows it later.
    void SetSlot(ListController& list, ListSlot& slot, bool instant);
    /// Travels from where it is to `slot` (its item's new place).
    void MoveElement(ListSlot& slot);
    /// Leaves with its entity's transition (or at once), then is destroyed.
    void Remove(bool instant);

protected:
    void Setup() override;
    /// The item was set or changed place (base: raises onItemChanged).
    virtual void OnItemSet() { onItemChanged.Raise(); }
    virtual void ElementDestroyed() {}

private:
    void DestroyElement();
    engine::Ref<ScreenInteractable> _interactable;
    engine::Ref<ListElementMover> _mover;
    std::vector<engine::Subscription> subscriptions_;
};

template <class T>
class ListElementOf : public ListElement {
public:
    T* typedItem() const { return item.As<T>(); }
};

}  // namespace WispModules::ScreenControl
