#pragma once
// One option of a selection: a control and its item index. It passes the control's hover,
// press start and release on to its owner; Destroy lets go of the control.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/utilitycollection/Enums.h"

#include <functional>
#include <vector>

namespace WispModules::ScreenControl {

class ScreenInteractable;

class SelectionItem {
public:
    using Interacted = std::function<void(int, UtilityCollection::InteractionType)>;
    using Hover = std::function<void(int)>;

    SelectionItem(int itemIndex, ScreenInteractable& control, Interacted onInteracted, Hover onHover);
    SelectionItem(const SelectionItem&) = delete;
    SelectionItem& operator=(const SelectionItem&) = delete;

    int index = 0;
    /// Null once destroyed (or once the control is gone).
    ScreenInteractable* interactable() const;
    void Destroy();

private:
    engine::Ref<ScreenInteractable> interactable_;
    Interacted interacted_;
    Hover hover_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace WispModules::ScreenControl
