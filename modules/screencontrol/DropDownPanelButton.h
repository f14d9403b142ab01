#pragma once
// One option of a drop-down panel: it shows its text and reports its index when a press on it
// ends (released over it or not).

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/screencontrol/ScreenInteraction.h"

#include <string>

namespace engine {
class Text;
}

namespace WispModules::ScreenControl {

class DropDownPanelButton : public ScreenInteraction {
public:
    engine::Event<int> onInteract;
    int index = 0;

    /// The first text below the button (null when none).
    engine::Text* optionText();
    void SetOption(int optionIndex, const std::string& text);

    void InteractEnd() override { onInteract.Raise(index); }

private:
    engine::Ref<engine::Text> _optionText;
    bool textLooked_ = false;
};

}  // namespace WispModules::ScreenControl
