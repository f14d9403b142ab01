/*
 * Turns a vector of items into elements on screen. SetItems stores the items, raises both update
 * flags and calls UpdateList; LateUpdate calls it too, which picks up scrolling and passes that
 * were put off. A pass has a fixed order: DetermineRange picks the item range, StoreTransfer sets
 * aside elements whose item stays, RestructureSlots fits the slots to the range, and
 * UpdateElements fills them. After RestructureSlots, slots_[k] stands for items_[minIndex_ + k],
 * and the lookups by slot position depend on that.
 */
#include "modules/screencontrol/ListController.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "modules/entities/EntitySequence.h"
#include "modules/screencontrol/ListElement.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/screencontrol/SelectionController.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ListController, "ListController")

namespace WispModules::ScreenControl {

using UtilityCollection::Axis;

void TypeTemplate::Reflect(engine::Reflector& r) {
    r.Field("type", type);
    r.Field("element", element);
}

namespace {
engine::RectTransform* MakeRect(const char* name, engine::Transform& parent) {
    engine::GameObject* o = engine::GameObject::Create(name, &parent);
    o->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    auto* rt = o->AddComponent<engine::RectTransform>();
    o->AddComponent<engine::LayoutElement>();
    return rt;
}
// Writes the extent to both the rect and the preferred size, so a group that sizes its children by
// preference arrives at the same value.
void SetExtent(engine::RectTransform& rt, Axis axis, float extent) {
    engine::Vector2 size = rt.sizeDelta();
    (axis == Axis::horizontal ? size.x : size.y) = extent;
    rt.SetSizeDelta(size);
    if (auto* layout = rt.gameObject().GetComponent<engine::LayoutElement>())
        (axis == Axis::horizontal ? layout->preferredWidth : layout->preferredHeight) = extent;
    // A filler with nothing to stand for leaves the layout, spacing and all.
    if (rt.gameObject().name().rfind("filler", 0) == 0) rt.gameObject().SetActive(extent > 0.0f);
}
}  // namespace

void ListController::Setup() {
    // A type listed twice keeps its last template. The map is filled only here, so later changes
    // to templateIndex do not reach it.
    if (listType == ListType::multi)
        for (const TypeTemplate& t : templateIndex) templateDictionary_[t.type] = t.element;
    sequence_ = engine::Ref<Entities::EntitySequence>(gameObject().GetComponent<Entities::EntitySequence>());
    selection_ =
        engine::Ref<SelectionController>(gameObject().GetComponentInParent<SelectionController>(true));
    // Without a group the axis stays none, which TemplateExtent and SizeSlot treat like vertical.
    auto* group = gameObject().GetComponentInChildren<engine::HorizontalOrVerticalLayoutGroup>(true);
    if (group) {
        layoutGroup_ = engine::Ref<engine::HorizontalOrVerticalLayoutGroup>(group);
        layoutAxis_ = dynamic_cast<engine::HorizontalLayoutGroup*>(group) ? Axis::horizontal : Axis::vertical;
        // The search starts at the group, not at the list, so the scroll view may also lie between
        // the two.
        scroll_ = engine::Ref<engine::ScrollRect>(
            group->gameObject().GetComponentInParent<engine::ScrollRect>(true));
    } else {
        engine::Log::Warning("{} ListController has no LayoutGroup. It requires a LayoutGroup to function.",
                             gameObject().name());
    }
    if (isOptimized()) {
        fillBegin_ = MakeRect("filler-begin", group->transform());
        fillEnd_ = MakeRect("filler-end", group->transform());
        PlaceFillers();
    }
    minIndex_ = maxIndex_ = -1;
}

bool ListController::isOptimized() const {
    // A horizontal list in a scroll view also counts and gets fillers, but DetermineRange still
    // gives slots to all its items.
    return layoutGroup_ && scroll_;
}

// An index outside the list, such as -1, yields a default item instead of failing.
ListItem ListController::ItemAt(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index] : ListItem{};
}

bool ListController::SequenceHolds() {
    Entities::EntitySequence* s = sequence_.Get();
    return s && !s->toVisible();
}

ListElement* ListController::selectedElement() {
    SelectionController* s = selection_.Get();
    if (!s || s->selectedIndex() < 0) return nullptr;
    // The selection counts items, while slots_ starts at minIndex_. With minIndex_ 5 and four
    // slots, selection 7 is slots_[2]; selection 12 gives position 7, which holds no slot, so the
    // result is null.
    const int position = s->selectedIndex() - minIndex_;
    return position >= 0 && position < static_cast<int>(slots_.size()) ? slots_[position]->element : nullptr;
}

ListElement* ListController::TemplateFor(const ListItem& item) {
    if (listType == ListType::single) return template_.Get();
    auto it = templateDictionary_.find(item.type);
    if (it == templateDictionary_.end() || !it->second) {
        engine::Log::Error("ListController '{}' has no template for items of type '{}'", gameObject().name(),
                           item.type);
        return nullptr;
    }
    return it->second.Get();
}

// Measures the template rather than a live element, so items outside the viewport count without
// being built. An item with no template or no rect counts as 0.
float ListController::TemplateExtent(int itemIndex) {
    ListElement* t = TemplateFor(ItemAt(itemIndex));
    engine::RectTransform* rt = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return 0.0f;
    return layoutAxis_ == Axis::horizontal ? rt->sizeDelta().x : rt->sizeDelta().y;
}

float ListController::Spacing() const {
    return layoutGroup_ ? layoutGroup_->spacing : 0.0f;
}

void ListController::SetItems(std::vector<ListItem> newItems) {
    // Setup finds the selection and the layout group, so it must have run before either is used
    // below.
    CheckSetup();
    items_ = std::move(newItems);
    if (SelectionController* s = selection_.Get()) s->ClearSelection();
    flagUpdateList_ = flagUpdateContent_ = true;
    UpdateList();
}

void ListController::SetItems(std::vector<ListItem> newItems, int selectedIndex) {
    SetItems(std::move(newItems));
    // SetItems clears the selection, so the choice has to come after it.
    if (SelectionController* s = selection_.Get()) s->Select(selectedIndex, false);
}

void ListController::LateUpdate() {
    // A scroll moves the viewport over other items.
    if (isOptimized() && scroll_->content) {
        const float at = scroll_->content->anchoredPosition().y;
        if (at != lastScroll_) {
            lastScroll_ = at;
            // Only the range is flagged, not the content, so elements whose items stay in view are
            // left alone.
            flagUpdateList_ = true;
        }
    }
    UpdateList();
}

void ListController::UpdateList() {
    if (!flagUpdateList_ || isDestroying_) return;
    // A viewport without height gives no usable range. Returning before the flag is cleared leaves
    // the request standing, and LateUpdate tries again each frame.
    if (isOptimized() && scroll_->viewport && scroll_->viewport->rect().height <= 0.0f) return;
    flagUpdateList_ = false;
    if (!DetermineRange()) return;
    // Must come before RestructureSlots, which removes at once whatever element a released slot
    // still holds.
    if (flagUpdateContent_) StoreTransfer();
    const bool slotsChanged = RestructureSlots();
    UpdateElements(slotsChanged);
    flagUpdateContent_ = false;
    transfer_.clear();
}

bool ListController::DetermineRange() {
    const int count = static_cast<int>(items_.size());
    // These cases take every item: three items give 0..2, an empty list gives -1..-1.
    if (!isOptimized() || layoutAxis_ != Axis::vertical || count == 0) {
        targetMin_ = count > 0 ? 0 : -1;
        targetMax_ = count - 1;
        return true;
    }
    const engine::RectOffset& pad = layoutGroup_->padding;
    const float spacing = Spacing();
    // The content stands as tall as all its items, so the scroll view scrolls over all of them.
    float total = pad.top + pad.bottom;
    // Spacing counts between items only: three items of 40 with spacing 10 add 40 + 50 + 50 = 140
    // to the padding.
    for (int i = 0; i < count; ++i) total += TemplateExtent(i) + (i > 0 ? spacing : 0.0f);
    if (engine::RectTransform* content = scroll_->content.Get()) {
        if (content->sizeDelta().y != total) content->SetSizeDelta({content->sizeDelta().x, total});
    }
    const float viewTop =
        (scroll_->content ? scroll_->content->anchoredPosition().y : 0.0f) - pad.top + spacing / 2;
    const float viewHeight = scroll_->viewport ? scroll_->viewport->rect().height : 0.0f;
    targetMin_ = targetMax_ = -1;
    float y = 0.0f;  // top of item i below the top padding
    float beginHeight = 0.0f;
    // Example: five items of 40, spacing 10, no padding, scrolled by 100 in a viewport of 90.
    // viewTop is 105; item 1 ends at 90 and is skipped, item 2 ends at 140 and becomes targetMin_.
    // Item 3 starts at 150, within 195, and item 4 at 200 does not, so the range is 2..3.
    for (int i = 0; i < count; ++i) {
        const float h = TemplateExtent(i);
        if (targetMin_ < 0 && y + h >= viewTop) {
            targetMin_ = i;
            // The group adds its own spacing after the filler, so the filler is one spacing
            // shorter: 90 + 10 puts item 2 at 100.
            beginHeight = y - spacing;
        }
        if (targetMin_ >= 0 && y <= viewTop + viewHeight) targetMax_ = i;
        y += h + spacing;
    }
    if (targetMin_ < 0) {
        // Scrolled past the end: the last viewport-full of items.
        targetMax_ = count - 1;
        float fill = 0.0f;
        targetMin_ = count - 1;
        // Walks back until the viewport is more than filled: with items of 40, spacing 10 and a
        // viewport of 90, fill goes 50, 100 and stops at the second last item. A list shorter than
        // the viewport ends at item 0.
        for (int i = count - 1; i >= 0; --i) {
            fill += TemplateExtent(i) + spacing;
            targetMin_ = i;
            if (fill > viewHeight) break;
        }
        beginHeight = 0.0f;
        for (int i = 0; i < targetMin_; ++i) beginHeight += TemplateExtent(i) + spacing;
        beginHeight -= spacing;
    }
    float endHeight = 0.0f;
    for (int i = targetMax_ + 1; i < count; ++i) endHeight += TemplateExtent(i) + spacing;
    endHeight -= spacing;
    // With no items to stand for, the sum is minus one spacing; clamped to 0, it makes SetExtent
    // switch the filler off.
    SetExtent(*fillBegin_, layoutAxis_, std::max(0.0f, beginHeight));
    SetExtent(*fillEnd_, layoutAxis_, std::max(0.0f, endHeight));
    return true;
}

void ListController::StoreTransfer() {
    // A sequence that is not showing brings its elements in itself, so none are carried over and
    // all are made anew.
    if (targetMin_ < 0 || SequenceHolds()) return;
    for (ListSlot* slot : slots_) {
        ListElement* e = slot->element;
        if (!e || e->isDestroying) continue;
        for (int i = targetMin_; i <= targetMax_; ++i) {
            // items_ already holds the new content while the elements still hold the old, so
            // equality finds the items that stay.
            if (!(items_[i] == e->item)) continue;
            // The key is the future slot position: item 6 in a range starting at 4 is stored under
            // 2.
            transfer_[i - targetMin_] = e;
            if (Entities::EntitySequence* s = sequence_.Get())
                if (Entities::Entity* core = e->entityCore()) s->RemoveEntity(core);
            if (SelectionController* s = selection_.Get())
                if (ScreenInteractable* i2 = e->interactable()) s->RemoveInteractable(*i2);
            // An emptied slot can be released or refilled without removing the element now kept in
            // transfer_.
            slot->element = nullptr;
            break;
        }
    }
}

ListSlot* ListController::NewSlot(int itemIndex) {
    ListSlot* slot = nullptr;
    // Reuses a slot that is disabled and no longer listed. The pool only grows and owns each slot
    // through its own pointer, so the raw pointers in slots_ survive its reallocation.
    for (auto& s : slotPool_)
        if (!s->enabled() && std::find(slots_.begin(), slots_.end(), s.get()) == slots_.end()) {
            slot = s.get();
            break;
        }
    if (!slot) {
        slotPool_.push_back(std::make_unique<ListSlot>());
        slot = slotPool_.back().get();
        slot->transform = MakeRect("slot", layoutGroup_ ? layoutGroup_->transform() : transform());
    }
    slot->Enable();
    SizeSlot(*slot, itemIndex);
    return slot;
}

void ListController::SizeSlot(ListSlot& slot, int itemIndex) {
    ListElement* t = TemplateFor(ItemAt(itemIndex));
    engine::RectTransform* rt = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return;
    if (layoutAxis_ == Axis::horizontal)
        slot.SetWidth(rt->sizeDelta().x);
    else
        slot.SetHeight(rt->sizeDelta().y);
}

// The slot stays in the pool for reuse; the caller takes it out of slots_.
void ListController::ReleaseSlot(ListSlot* slot) {
    RemoveElementOf(*slot, true);
    slot->Disable();
}

bool ListController::RestructureSlots() {
    const bool unchanged = targetMin_ == minIndex_ && targetMax_ == maxIndex_;
    if (!unchanged) {
        // Trimming relies on at least one shared item. Going from 2..5 to 8..10 would empty slots_
        // and still ask for its front, so such ranges are rebuilt whole.
        const bool disjoint =
            targetMin_ < 0 || minIndex_ < 0 || targetMax_ < minIndex_ || targetMin_ > maxIndex_;
        if (disjoint) {
            for (ListSlot* s : slots_) ReleaseSlot(s);
            slots_.clear();
            for (int i = targetMin_; i >= 0 && i <= targetMax_; ++i) slots_.push_back(NewSlot(i));
        } else {
            // From 2..5 to 4..7, two slots leave the front and two join the back, while items 4
            // and 5 keep theirs. Trimming first lets the new slots reuse the released ones.
            while (minIndex_ < targetMin_) {
                ReleaseSlot(slots_.front());
                slots_.erase(slots_.begin());
                ++minIndex_;
            }
            while (maxIndex_ > targetMax_) {
                ReleaseSlot(slots_.back());
                slots_.pop_back();
                --maxIndex_;
            }
            while (minIndex_ > targetMin_) slots_.insert(slots_.begin(), NewSlot(--minIndex_));
            while (maxIndex_ < targetMax_) slots_.push_back(NewSlot(++maxIndex_));
        }
        minIndex_ = targetMin_;
        maxIndex_ = targetMax_;
    }
    if (SelectionController* s = selection_.Get()) {
        // An empty list gives 0..-1, a range that contains no index.
        s->minIndex = std::max(0, minIndex_);
        s->maxIndex = maxIndex_;
    }
    // Changes at the front shift every position, and PlaceElement looks up both transfer_ and the
    // item through slotIndex.
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i]->SetSlotIndex(static_cast<int>(i));
    PlaceFillers();
    if (SelectionController* s = selection_.Get()) s->RenumberItems();
    if (flagUpdateContent_)
        for (std::size_t i = 0; i < slots_.size(); ++i) SizeSlot(*slots_[i], minIndex_ + static_cast<int>(i));
    return !unchanged;
}

void ListController::PlaceFillers() {
    if (!fillBegin_ || !fillEnd_) return;
    fillBegin_->transform().SetAsFirstSibling();
    fillEnd_->transform().SetAsLastSibling();
}

// Takes the element out of the sequence and the selection before Remove, which may destroy it
// straight away.
void ListController::RemoveElementOf(ListSlot& slot, bool instant) {
    ListElement* e = slot.element;
    if (!e) return;
    slot.element = nullptr;
    if (Entities::EntitySequence* s = sequence_.Get())
        if (Entities::Entity* core = e->entityCore()) s->RemoveEntity(core);
    if (SelectionController* s = selection_.Get())
        if (ScreenInteractable* i = e->interactable()) s->RemoveInteractable(*i);
    e->Remove(instant);
}

void ListController::PlaceElement(ListSlot& slot, bool instant) {
    ListElement* e = nullptr;
    if (auto it = transfer_.find(slot.slotIndex); it != transfer_.end()) {
        e = it->second;
        slot.element = e;
        e->MoveElement(slot);
    } else {
        const int index = minIndex_ + slot.slotIndex;
        ListElement* t = TemplateFor(ItemAt(index));
        if (!t) return;
        // The parent is the group, not the slot, so an element can pass from slot to slot without
        // a new parent.
        engine::Transform& parent = layoutGroup_ ? layoutGroup_->transform() : transform();
        engine::GameObject* copy = engine::Instantiate(t->gameObject(), &parent);
        e = copy ? copy->GetComponent<ListElement>() : nullptr;
        if (!e) return;
        copy->SetActive(true);
        slot.element = e;
        e->SetSlot(*this, slot, instant);
    }
    if (Entities::EntitySequence* s = sequence_.Get())
        if (Entities::Entity* core = e->entityCore()) s->InsertEntity(slot.slotIndex, core, true);
    if (SelectionController* s = selection_.Get())
        if (ScreenInteractable* i = e->interactable()) s->InsertInteractable(slot.slotIndex, *i);
}

void ListController::UpdateElements(bool slotsChanged) {
    // Lays out the changed slots now, before elements are placed on them.
    if (slotsChanged) engine::Canvas::ForceUpdateCanvases();
    if (!flagUpdateContent_) {
        for (ListSlot* slot : slots_)
            if (!slot->element) PlaceElement(*slot, true);
        return;
    }
    // All old elements leave before any is placed, so the sequence and selection receive the new
    // ones at clean positions. Kept elements were already detached by StoreTransfer.
    for (ListSlot* slot : slots_) RemoveElementOf(*slot, false);
    for (ListSlot* slot : slots_) PlaceElement(*slot, false);
    // Elements in slot order, the ones still travelling drawn over the others.
    int order = 0;
    // With three slots and the middle element moving, the first and third get 1000 and 1001, and
    // the middle one goes last.
    for (ListSlot* slot : slots_)
        if (slot->element && !slot->element->isMoving())
            slot->element->transform().SetSiblingIndex(order++ + 1000);
    for (ListSlot* slot : slots_)
        if (slot->element && slot->element->isMoving()) slot->element->transform().SetAsLastSibling();
    // The moving elements were just put last, so the end filler has to be moved behind them again.
    PlaceFillers();
    onElementsUpdated.Raise();
}

void ListController::Reflect(engine::Reflector& r) {
    r.Field("listType", listType);
    r.Field("template", template_);
    r.Field("templateIndex", templateIndex);
}

}  // namespace WispModules::ScreenControl
