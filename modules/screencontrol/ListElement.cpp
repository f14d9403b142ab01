/*
 * Carries one element from template copy to destruction. Setup links its interactable to the
 * list's events and its core's hidden event to its destruction; SetSlot then gives it an item and
 * a slot, MoveElement may follow repeatedly, and Remove begins the end. The interactable and mover
 * accessors run CheckSetup first, so they can be called early.
 */
#include "modules/screencontrol/ListElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "modules/entities/Entity.h"
#include "modules/entities/EntityCore.h"
#include "modules/screencontrol/ListController.h"
#include "modules/screencontrol/ListElementMover.h"
#include "modules/screencontrol/ListSlot.h"
#include "modules/screencontrol/ScreenInteractable.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ListElement, "ListElement")

namespace WispModules::ScreenControl {

ScreenInteractable* ListElement::interactable() {
    CheckSetup();
    return _interactable.Get();
}

Entities::Entity* ListElement::entityCore() {
    auto* e = gameObject().GetComponent<Entities::Entity>();
    return e ? e->entityCore() : nullptr;
}

ListElementMover* ListElement::mover() {
    CheckSetup();
    return _mover.Get();
}

bool ListElement::isMoving() {
    ListElementMover* m = mover();
    return m && m->isMoving();
}

bool ListElement::isSelected() {
    ScreenInteractable* i = interactable();
    return i && i->isSelected();
}

engine::RectTransform* ListElement::rectTransform() {
    return gameObject().GetComponent<engine::RectTransform>();
}

void ListElement::Setup() {
    auto* layout = gameObject().GetComponent<engine::LayoutElement>();
    if (!layout) layout = gameObject().AddComponent<engine::LayoutElement>();
    // The slots take the layout; the element follows its slot.
    layout->ignoreLayout = true;
    _interactable = engine::Ref<ScreenInteractable>(gameObject().GetComponent<ScreenInteractable>());
    if (ScreenInteractable* i = _interactable.Get()) {
        subscriptions_.push_back(i->onInteractRelease.Listen([this] {
            if (listController) listController->onListElementInteracted.Raise(this);
        }));
        subscriptions_.push_back(i->onHoverOn.Listen([this] {
            if (listController) listController->onListElementHover.Raise(this);
        }));
    }
    if (auto* core = dynamic_cast<Entities::EntityCore*>(entityCore()))
        subscriptions_.push_back(core->onHidden.Listen([this] {
            // Ordinary hiding leaves the element alive; it goes only once Remove has marked it.
            if (isDestroying) DestroyElement();
        }));
    ListElementMover* m = gameObject().GetComponent<ListElementMover>();
    // A mover already on the template's copy takes precedence over the basic one.
    if (!m) m = gameObject().AddComponent<ListElementMoverBasic>();
    _mover = engine::Ref<ListElementMover>(m);
}

void ListElement::SetSlot(ListController& list, ListSlot& slot, bool instant) {
    CheckSetup();
    listController = &list;
    // With a list range starting at 10, slot 2 holds item 12.
    itemIndex = list.minIndex() + slot.slotIndex;
    item = list.ItemAt(itemIndex);
    targetSlot = &slot;
    itemIsSet = true;
    if (ListElementMover* m = mover()) m->MovedInstantly();
    OnItemSet();
    if (list.SequenceHolds()) return;
    if (Entities::Entity* e = entityCore()) {
        if (instant)
            e->AppearInstantly();
        else
            e->StartAppearing();
    }
}

void ListElement::MoveElement(ListSlot& slot) {
    targetSlot = &slot;
    // The item is not read again, because the list matched it as equal to the one at the new
    // index.
    if (listController) itemIndex = listController->minIndex() + slot.slotIndex;
    if (ListElementMover* m = mover()) m->OnMoved();
    onMoved.Raise();
    OnItemSet();
}

void ListElement::Remove(bool instant) {
    if (isDestroying) return;
    // Set before the transition starts, because the hidden listener tests it; StoreTransfer also
    // skips elements marked this way.
    isDestroying = true;
    targetSlot = nullptr;
    Entities::Entity* e = entityCore();
    // Without an entity, or with one not set to be visible, there is no transition to wait for and
    // destruction follows directly.
    if (e && e->toVisible()) {
        // Destroyed once its core is hidden (see Setup).
        if (instant)
            e->DisappearInstantly();
        else
            e->StartDisappearing();
        return;
    }
    DestroyElement();
}

void ListElement::DestroyElement() {
    if (destroyed) return;
    destroyed = true;
    // The hook runs once, while the element still has its parent; detaching afterwards takes it
    // out of the list's children before the destroy call.
    ElementDestroyed();
    gameObject().transform().SetParent(nullptr);
    engine::Destroy(&gameObject());
}

}  // namespace WispModules::ScreenControl
