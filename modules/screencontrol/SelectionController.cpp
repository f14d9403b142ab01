/*
 * Gathers the controls below the object into items and keeps the list of selected item indices,
 * oldest first. A control's event travels through its SelectionItem to Interacted, which flips the
 * selection with Select or Deselect. Both change the list, show the result on the control, raise
 * an event and refresh the locks. The list holds indices (position + minIndex), not pointers, so
 * an index can be selected while no control stands for it.
 */
#include "modules/screencontrol/SelectionController.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenInteractable.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::SelectionController, "SelectionController")

namespace WispModules::ScreenControl {

// Searches depth-first, so the controls inside a container are numbered before those of its next
// sibling. The starting object's own control is not considered.
void SelectionController::Gather(engine::GameObject& object, std::vector<ScreenInteractable*>& out) {
    for (auto& child : object.children()) {
        if (auto* control = child->GetComponent<ScreenInteractable>())
            out.push_back(control);
        else
            Gather(*child, out);
    }
}

// The callbacks hold a raw `this`; the items live in items_, which OnDestroy empties. Hover goes
// straight out as an event and never touches the selection.
std::unique_ptr<SelectionItem> SelectionController::MakeItem(int index, ScreenInteractable& control) {
    return std::make_unique<SelectionItem>(
        index, control, [this](int i, UtilityCollection::InteractionType phase) { Interacted(i, phase); },
        [this](int i) { onItemHover.Raise(i); });
}

void SelectionController::Setup() {
    std::vector<ScreenInteractable*> controls;
    Gather(gameObject(), controls);
    for (std::size_t i = 0; i < controls.size(); ++i)
        items_.push_back(MakeItem(static_cast<int>(i) + minIndex, *controls[i]));
    if (!selectionMinimum.inUse || items_.empty()) return;
    const int count = static_cast<int>(items_.size());
    // A minimum larger than the number of controls is cut to that number, so the loop doesn't wrap
    // round to an index it has already visited.
    const int wanted = std::min(selectionMinimum.value(), count);
    const int first = firstSelectionIndex.value();
    // The double modulo also wraps a negative start. With 4 controls, minIndex 0 and first = -1, i
    // = 0 gives (-1 + 4) % 4 = 3 and i = 1 gives 0.
    for (int i = 0; i < wanted; ++i) Select(((first + i) % count + count) % count + minIndex, false);
}

// A limit not in use is ignored, so with neither in use even an empty selection is acceptable.
bool SelectionController::hasAcceptableSelection() const {
    const int count = static_cast<int>(selectedItems_.size());
    if (selectionMinimum.inUse && count < selectionMinimum.value()) return false;
    if (selectionMaximum.inUse && count > selectionMaximum.value()) return false;
    return true;
}

bool SelectionController::IsSelected(int index) const {
    return std::find(selectedItems_.begin(), selectedItems_.end(), index) != selectedItems_.end();
}

ScreenInteractable* SelectionController::ControlOf(int index) const {
    for (const auto& item : items_)
        if (item->index == index) return item->interactable();
    return nullptr;
}

void SelectionController::Interacted(int index, UtilityCollection::InteractionType phase) {
    if (phase != selectIteraction) return;
    // Raised before the flip, so listeners still see the old selection. IsSelected is asked
    // afterwards and takes account of what they changed.
    onItemInteracted.Raise(index);
    if (IsSelected(index))
        Deselect(index);
    else
        Select(index, false);
}

void SelectionController::Select(int index, bool instant) {
    CheckSetup();
    if (IsSelected(index)) return;
    // The maximum can be lowered while items are selected. Trimming first means the test below
    // meets a list that is at most exactly full.
    DropSurplus();
    if (selectionMaximum.inUse && static_cast<int>(selectedItems_.size()) >= selectionMaximum.value()) {
        if (!swapSelectionWhenAtMaximum || selectedItems_.empty()) return;
        // Calls DeselectItem because Deselect would refuse at the minimum: with minimum and
        // maximum both 1, a swap has to pass through zero. With maximum 2 and [3, 5] selected,
        // choosing 7 drops 3 and leaves [5, 7].
        DeselectItem(selectedItems_.front());
    }
    // An index without a control is still recorded and announced; ShowState brings a control up to
    // date if one is added for it later.
    if (ScreenInteractable* control = ControlOf(index)) control->Select(instant);
    selectedItems_.push_back(index);
    onItemSelected.Raise(index);
    UpdateLocks();
}

void SelectionController::Deselect(int index) {
    CheckSetup();
    // At the minimum the request is dropped without an event: with a minimum of 1, pressing the
    // single selected control again leaves it selected.
    if (selectionMinimum.inUse && static_cast<int>(selectedItems_.size()) <= selectionMinimum.value()) return;
    DeselectItem(index);
    DropSurplus();
}

// Removes an index without looking at the minimum; callers decide whether that is allowed. An
// index that isn't selected is ignored.
void SelectionController::DeselectItem(int index) {
    auto it = std::find(selectedItems_.begin(), selectedItems_.end(), index);
    if (it == selectedItems_.end()) return;
    if (ScreenInteractable* control = ControlOf(index)) control->Deselect(false);
    // Erased before the event, so listeners see a list that no longer holds the index.
    selectedItems_.erase(it);
    onItemDeselected.Raise(index);
    UpdateLocks();
}

void SelectionController::DropSurplus() {
    // The test for an empty list ends the loop even if the maximum is negative.
    while (selectionMaximum.inUse && static_cast<int>(selectedItems_.size()) > selectionMaximum.value() &&
           !selectedItems_.empty())
        DeselectItem(selectedItems_.front());
}

void SelectionController::ClearSelection() {
    // Moving the list out first means listeners find an empty selection from the first event on.
    // The minimum is not applied here.
    const std::vector<int> was = std::move(selectedItems_);
    selectedItems_.clear();
    for (int index : was) {
        if (ScreenInteractable* control = ControlOf(index)) control->Deselect(false);
        onItemDeselected.Raise(index);
    }
    UpdateLocks();
}

void SelectionController::UpdateLocks() {
    if (!lockNonResponsiveInteractables) return;
    const int count = static_cast<int>(selectedItems_.size());
    const bool full =
        selectionMaximum.inUse && count >= selectionMaximum.value() && !swapSelectionWhenAtMaximum;
    // With minimum 1, maximum 2 and no swapping, one selected control is locked and the rest stay
    // open; once two are selected, both can be released and the rest are locked.
    const bool releasable = !selectionMinimum.inUse || selectionMinimum.value() < count;
    for (const auto& item : items_)
        if (ScreenInteractable* control = item->interactable())
            control->SetInteractable(IsSelected(item->index) ? releasable : !full);
}

void SelectionController::ShowState(SelectionItem& item) {
    if (ScreenInteractable* control = item.interactable()) {
        if (IsSelected(item.index))
            control->Select(true);
        else
            control->Deselect(true);
    }
}

void SelectionController::AddInteractable(ScreenInteractable& control) {
    CheckSetup();
    items_.push_back(MakeItem(static_cast<int>(items_.size()) + minIndex, control));
    ShowState(*items_.back());
    UpdateLocks();
}

void SelectionController::InsertInteractable(int position, ScreenInteractable& control) {
    CheckSetup();
    // A position out of range is pulled to the nearest end: -5 inserts at the front, 99 appends.
    position = std::clamp(position, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + position, MakeItem(position + minIndex, control));
    RenumberItems();
    ShowState(*items_[position]);
    UpdateLocks();
}

void SelectionController::RemoveInteractable(ScreenInteractable& control) {
    auto it = std::find_if(items_.begin(), items_.end(),
                           [&](const auto& item) { return item->interactable() == &control; });
    if (it == items_.end()) return;
    (*it)->Destroy();
    items_.erase(it);
    // Closes the gap in the numbering: with minIndex 0, removing the control at position 1 turns
    // index 2 into 1.
    RenumberItems();
}

void SelectionController::ClearInteractables() {
    for (auto& item : items_) item->Destroy();
    // Emptied before ClearSelection, so ControlOf finds nothing there: the deselect events are
    // still raised, but no control is touched.
    items_.clear();
    ClearSelection();
}

void SelectionController::RenumberItems() {
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->index = static_cast<int>(i) + minIndex;
}

void SelectionController::Reflect(engine::Reflector& r) {
    r.Field("selectIteraction", selectIteraction);
    r.Field("selectionMinimum", selectionMinimum);
    r.Field("selectionMaximum", selectionMaximum);
    r.Field("swapSelectionWhenAtMaximum", swapSelectionWhenAtMaximum);
    r.Field("lockNonResponsiveInteractables", lockNonResponsiveInteractables);
    r.Field("firstSelectionIndex", firstSelectionIndex);
}

}  // namespace WispModules::ScreenControl
