/*
 * Looks up the label on first use and remembers even a miss, so a text added below the button
 * later is not found; SetOption stores the index that InteractEnd raises, with or without a label.
 */
#include "modules/screencontrol/DropDownPanelButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::DropDownPanelButton, "DropDownPanelButton")

namespace WispModules::ScreenControl {

engine::Text* DropDownPanelButton::optionText() {
    if (!textLooked_) {
        textLooked_ = true;
        _optionText = engine::Ref<engine::Text>(gameObject().GetComponentInChildren<engine::Text>(true));
    }
    return _optionText.Get();
}

void DropDownPanelButton::SetOption(int optionIndex, const std::string& text) {
    index = optionIndex;
    if (engine::Text* t = optionText()) t->SetText(text);
}

}  // namespace WispModules::ScreenControl
