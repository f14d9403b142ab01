/*
 * Ties a control's events to its owner's callbacks for as long as the subscriptions are held.
 * Press start and release share one callback and are told apart by the phase passed along.
 */
#include "modules/screencontrol/SelectionItem.h"

#include "modules/screencontrol/ScreenInteractable.h"

namespace WispModules::ScreenControl {

using UtilityCollection::InteractionType;

SelectionItem::SelectionItem(int itemIndex, ScreenInteractable& control, Interacted onInteracted,
                             Hover onHover)
    : index(itemIndex),
      interactable_(&control),
      interacted_(std::move(onInteracted)),
      hover_(std::move(onHover)) {
    // The callbacks read index when the event arrives, so an item renumbered by its owner reports
    // its new number. They capture `this`, which is why the item can't be copied.
    subscriptions_.push_back(control.onHoverOn.Listen([this] { hover_(index); }));
    subscriptions_.push_back(
        control.onInteractStart.Listen([this] { interacted_(index, InteractionType::pressed); }));
    subscriptions_.push_back(
        control.onInteractRelease.Listen([this] { interacted_(index, InteractionType::released); }));
}

ScreenInteractable* SelectionItem::interactable() const {
    return interactable_.Get();
}

void SelectionItem::Destroy() {
    subscriptions_.clear();
    interactable_ = {};
}

}  // namespace WispModules::ScreenControl
