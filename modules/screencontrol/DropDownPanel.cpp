/*
 * Opens a list of options by growing and fading in a panel with one button for each option.
 * ActivatePanel fits the buttons to the options and sets the show flag; Update then eases alpha
 * and height towards their targets. A button's choice is passed on through onSelectedOption.
 * Disabling the panel clears the flag and collapses it at once, so the next opening starts from
 * nothing.
 */
#include "modules/screencontrol/DropDownPanel.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "modules/screencontrol/DropDownPanelButton.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::DropDownPanel, "DropDownPanel")

namespace WispModules::ScreenControl {

engine::CanvasGroup* DropDownPanel::canvasGroup() {
    // The search is made once, even if it finds nothing; a panel without a group changes only its
    // height.
    if (!groupLooked_) {
        groupLooked_ = true;
        _canvasGroup =
            engine::Ref<engine::CanvasGroup>(gameObject().GetComponentInChildren<engine::CanvasGroup>(false));
    }
    return _canvasGroup.Get();
}

void DropDownPanel::Setup() {
    Collapse();
}

void DropDownPanel::OnDisable() {
    // Update cannot ease a disabled panel shut, so the end state is set directly.
    show_ = false;
    Collapse();
}

void DropDownPanel::Collapse() {
    if (engine::CanvasGroup* g = canvasGroup()) g->alpha = 0.0f;
    SetHeight(0.0f);
}

void DropDownPanel::SetHeight(float height) {
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (!own) return;
    engine::Vector2 size = own->sizeDelta();
    // An unchanged height is not written, so a panel at rest leaves its rectangle alone.
    if (size.y == height) return;
    size.y = height;
    own->SetSizeDelta(size);
}

void DropDownPanel::ActivatePanel(const std::vector<std::string>& options) {
    CheckSetup();
    BuildButtons(options);
    show_ = true;
    gameObject().SetActive(true);
}

void DropDownPanel::BuildButtons(const std::vector<std::string>& options) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        const int index = static_cast<int>(i);
        // Existing buttons are relabelled first. With 3 buttons and 5 options, three are reused
        // and two are created; an emptied slot is filled again in place.
        if (i < buttons.size() && buttons[i]) {
            buttons[i]->SetOption(index, options[i]);
            continue;
        }
        DropDownPanelButton* original = buttonTemplate.Get();
        engine::RectTransform* parent = content.Get();
        if (!original || !parent) {
            engine::Log::Error("DropDownPanel '{}' has no {}: its options have no buttons",
                               gameObject().name(), original ? "content" : "buttonTemplate");
            return;
        }
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), &parent->transform());
        auto* button = copy ? copy->GetComponent<DropDownPanelButton>() : nullptr;
        if (!button) continue;
        // Lets an inactive template serve as the original.
        copy->SetActive(true);
        button->SetOption(index, options[i]);
        // Subscribed once, when the copy is made. Subscribing again on reuse would raise
        // onSelectedOption twice for one choice.
        button->onInteract.Subscribe([this](int chosen) { onSelectedOption.Raise(chosen); }, this);
        if (i < buttons.size())
            buttons[i] = engine::Ref<DropDownPanelButton>(button);
        else
            buttons.emplace_back(button);
    }
    // Drops the buttons beyond the last option: 3 buttons and 2 options remove one, and an empty
    // list removes them all.
    while (buttons.size() > options.size()) {
        if (DropDownPanelButton* surplus = buttons.back().Get()) engine::Destroy(&surplus->gameObject());
        buttons.pop_back();
    }
}

void DropDownPanel::Update() {
    engine::CanvasGroup* g = canvasGroup();
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    if (!own) return;
    const float dt = UtilityCollection::ObjectExtensionMethods::GetDeltaTime(
        UtilityCollection::ObjectExtensionMethods::GetTimeType(*this));
    // Without a group the panel counts as opaque, so its height continues from the current one.
    float alpha = g ? g->alpha : 1.0f;
    // A panel that was fully transparent grows again from nothing.
    const float from = alpha <= 0.0f ? 0.0f : own->sizeDelta().y;
    if (g) {
        // Until ActivatePanel sets the flag, both targets are 0 and the panel stays collapsed.
        alpha = alphaSpeed.Move(alpha, show_ ? 1.0f : 0.0f, dt);
        g->alpha = alpha;
    }
    const float contentHeight = content ? content->rect().height : 0.0f;
    // Content 300 high with a padding of 20 gives a target of 320. The content is measured every
    // frame, so the panel follows when its height changes.
    SetHeight(heightMatchSpeed.Move(from, show_ ? contentHeight + contentPadding : 0.0f, dt));
}

void DropDownPanel::Reflect(engine::Reflector& r) {
    r.Field("content", content);
    r.Field("contentPadding", contentPadding);
    r.Field("heightMatchSpeed", heightMatchSpeed);
    r.Field("alphaSpeed", alphaSpeed);
    r.Field("buttonTemplate", buttonTemplate);
    r.Field("buttons", buttons);
}

}  // namespace WispModules::ScreenControl
