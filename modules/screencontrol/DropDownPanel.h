#pragma once
// A panel of text options that fades and grows open under its opener: ActivatePanel builds one
// button per option and shows it, DeactivatePanel lets it fade and shrink away. A press that
// ends on a button reports that option's index.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/screencontrol/ScreenElement.h"

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace WispModules::ScreenControl {

class DropDownPanelButton;

class DropDownPanel : public ScreenElement {
public:
    /// The index of the option chosen.
    engine::Event<int> onSelectedOption;
    /// Holds the buttons; the panel grows to its height.
    engine::Ref<engine::RectTransform> content;
    /// Canvas units added to the content's height.
    float contentPadding = 0.0f;
    DynamicVariables::LerpMoveValue heightMatchSpeed{12.0f, 600.0f};
    DynamicVariables::LerpMoveValue alphaSpeed{12.0f, 4.0f};
    /// Copied for each option beyond the existing buttons.
    engine::Ref<DropDownPanelButton> buttonTemplate;
    std::vector<engine::Ref<DropDownPanelButton>> buttons;

    bool show() const { return show_; }
    /// The first active canvas group below the panel (null when none).
    engine::CanvasGroup* canvasGroup();

    void ActivatePanel(const std::vector<std::string>& options);
    void DeactivatePanel() { show_ = false; }

    void Update() override;
    void OnDisable() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    void BuildButtons(const std::vector<std::string>& options);
    void SetHeight(float height);
    void Collapse();
    bool show_ = false;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool groupLooked_ = false;
};

}  // namespace WispModules::ScreenControl
