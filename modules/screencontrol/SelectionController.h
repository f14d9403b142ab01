#pragma once
// Turns the controls below it into numbered options with a bounded selection: one choice or
// several, at least / at most some number, the oldest dropped for a new one when full (or the
// new one refused), and optionally the controls whose press would be refused locked. Each
// control shows its item's selection through its selected state.
//
// Controls are gathered from the children in order: a child with a control counts (its own
// children are not searched), a child without one is searched below.

#include "engine/core/Event.h"
#include "modules/dynamicvariables/OptionalValues.h"
#include "modules/dynamicvariables/ValueReference.h"
#include "modules/screencontrol/ScreenElement.h"
#include "modules/screencontrol/SelectionItem.h"
#include "modules/utilitycollection/Enums.h"

#include <memory>
#include <vector>

namespace WispModules::ScreenControl {

class ScreenInteractable;

class SelectionController : public ScreenElement {
public:
    engine::Event<int> onItemInteracted;
    engine::Event<int> onItemHover;
    engine::Event<int> onItemSelected;
    engine::Event<int> onItemDeselected;

    /// The press phase that flips an item's selection.
    UtilityCollection::InteractionType selectIteraction = UtilityCollection::InteractionType::released;
    DynamicVariables::OptionalInt selectionMinimum;
    DynamicVariables::OptionalInt selectionMaximum;
    bool swapSelectionWhenAtMaximum = false;
    bool lockNonResponsiveInteractables = false;
    /// Where the first selection starts (with a minimum in use).
    DynamicVariables::IntReference firstSelectionIndex;
    /// The item indices the controls stand for: minIndex is the first control's (a list that
    /// shows only part of its items moves this window).
    int minIndex = 0;
    int maxIndex = 0;

    const std::vector<std::unique_ptr<SelectionItem>>& items() const { return items_; }
    /// Oldest first.
    const std::vector<int>& selectedItems() const { return selectedItems_; }
    /// The latest selection, or -1.
    int selectedIndex() const { return selectedItems_.empty() ? -1 : selectedItems_.back(); }
    bool hasAcceptableSelection() const;
    bool IsSelected(int index) const;

    void Select(int index, bool instant);
    void Deselect(int index);
    void ClearSelection();

    void AddInteractable(ScreenInteractable& control);
    void InsertInteractable(int position, ScreenInteractable& control);
    void RemoveInteractable(ScreenInteractable& control);
    void ClearInteractables();
    /// Every item's index = its position + minIndex.
    void RenumberItems();

    void OnDestroy() override { ClearInteractables(); }
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    void Gather(engine::GameObject& object, std::vector<ScreenInteractable*>& out);
    std::unique_ptr<SelectionItem> MakeItem(int index, ScreenInteractable& control);
    void Interacted(int index, UtilityCollection::InteractionType phase);
    /// The control standing for `index` now, or null (outside the window).
    ScreenInteractable* ControlOf(int index) const;
    void DeselectItem(int index);
    void DropSurplus();
    void UpdateLocks();
    /// Shows a newly added control whether its index is selected.
    void ShowState(SelectionItem& item);

    std::vector<std::unique_ptr<SelectionItem>> items_;
    std::vector<int> selectedItems_;
};

}  // namespace WispModules::ScreenControl
