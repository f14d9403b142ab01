#pragma once
// A list view: one element per data item, made from a template (or one template per kind of
// item), placed in slots of the layout group below it. Inside a scroll view only the items in
// the viewport hold slots, with filler space before and after standing in for the rest. New
// content keeps the elements whose item stays (they travel to their new slots) and makes the
// others anew; an entity sequence on the list staggers their appearing, and a selection above
// it chooses among them.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/screencontrol/ListItem.h"
#include "modules/screencontrol/ListSlot.h"
#include "modules/screencontrol/ScreenElement.h"
#include "modules/utilitycollection/Enums.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace WispModules::Entities {
class EntitySequence;
}

namespace WispModules::ScreenControl {

class ListElement;
class SelectionController;

enum class ListType { single = 0, multi = 1 };

/// The template for the items of one kind.
struct TypeTemplate {
    std::string type;
    engine::Ref<ListElement> element;
    void Reflect(engine::Reflector& r);
};

class ListController : public ScreenElement {
public:
    /// After the elements were made for new content.
    engine::Event<> onElementsUpdated;
    engine::Event<ListElement*> onListElementInteracted;
    engine::Event<ListElement*> onListElementHover;

    ListType listType = ListType::single;
    engine::Ref<ListElement> template_;
    std::vector<TypeTemplate> templateIndex;

    /// Replaces the content (clears the selection) and rebuilds at once.
    void SetItems(std::vector<ListItem> newItems);
    /// Then selects `selectedIndex`.
    void SetItems(std::vector<ListItem> newItems, int selectedIndex);
    const std::vector<ListItem>& items() const { return items_; }
    ListItem ItemAt(int index) const;

    /// Only the viewport's items hold slots (a layout group inside a scroll view).
    bool isOptimized() const;
    /// The item range held in slots (-1 when none).
    int minIndex() const { return minIndex_; }
    int maxIndex() const { return maxIndex_; }
    const std::vector<ListSlot*>& slots() const { return slots_; }
    /// The element of the selection's latest choice, or null.
    ListElement* selectedElement();
    /// The list's sequence is there but not showing: it brings the elements in itself.
    bool SequenceHolds();
    /// The template for `item` (null, logged, when there is none).
    ListElement* TemplateFor(const ListItem& item);

    void LateUpdate() override;
    void OnDestroy() override { isDestroying_ = true; }
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    void UpdateList();
    bool DetermineRange();
    void StoreTransfer();
    bool RestructureSlots();
    void UpdateElements(bool slotsChanged);
    void PlaceElement(ListSlot& slot, bool instant);
    void RemoveElementOf(ListSlot& slot, bool instant);
    ListSlot* NewSlot(int itemIndex);
    void ReleaseSlot(ListSlot* slot);
    void SizeSlot(ListSlot& slot, int itemIndex);
    float TemplateExtent(int itemIndex);
    void PlaceFillers();
    float Spacing() const;

    std::vector<ListItem> items_;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> layoutGroup_;
    engine::Ref<engine::ScrollRect> scroll_;
    UtilityCollection::Axis layoutAxis_ = UtilityCollection::Axis::none;
    engine::Ref<Entities::EntitySequence> sequence_;
    engine::Ref<SelectionController> selection_;
    std::map<std::string, engine::Ref<ListElement>> templateDictionary_;
    std::vector<ListSlot*> slots_;
    std::vector<std::unique_ptr<ListSlot>> slotPool_;
    engine::RectTransform* fillBegin_ = nullptr;
    engine::RectTransform* fillEnd_ = nullptr;
    bool flagUpdateList_ = false;
    bool flagUpdateContent_ = false;
    bool isDestroying_ = false;
    int minIndex_ = -1, maxIndex_ = -1;
    int targetMin_ = -1, targetMax_ = -1;
    /// Elements kept across a content change, by their new slot position.
    std::map<int, ListElement*> transfer_;
    float lastScroll_ = 0.0f;
};

}  // namespace WispModules::ScreenControl

MOODSLOPE_ENUM_NAMES(WispModules::ScreenControl::ListType, "single", "multi");
