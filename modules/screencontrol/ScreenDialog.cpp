/*
 * Fills one reusable dialog screen with an icon, texts and a button for each option, then opens
 * it. OpenDialog gets its buttons from ButtonAt, opens through ScreenSwitchControl and moves the
 * selection to the last button, remembering what was selected before. When the dialog starts
 * disappearing, ReturnSelection gives the selection back. Buttons stay in `buttons` between
 * openings.
 */
#include "modules/screencontrol/ScreenDialog.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "modules/screencontrol/ScreenDialogButton.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenDialog, "ScreenDialog")

namespace WispModules::ScreenControl {

namespace {
/// Shows `value` in `text`; the text's parent (its container) shows only when there is any.
void FillText(engine::Text* text, const std::string& value) {
    if (!text) return;
    text->SetText(value);
    if (engine::GameObject* container = text->gameObject().parentObject())
        container->SetActive(!value.empty());
}
}  // namespace

void ScreenDialog::Setup() {
    if (dialogType) dialogType->LinkInstance(*this);
    onDisappearing.Subscribe([this] { ReturnSelection(); }, this);
    ScreenBase::Setup();
}

void ScreenDialog::ReturnSelection() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    // Only a selection the dialog still holds goes back: one the player moved on is theirs.
    engine::GameObject* selected = events->currentSelectedGameObject();
    // An empty selection passes this check too, so the opener gets it back.
    if (selected && !selected->transform().IsChildOf(transform())) return;
    engine::GameObject* back = returnSelection_.Get();
    // An opener that was destroyed or hidden meanwhile can't take it; the selection is then
    // cleared, so it doesn't stay on a closing dialog's button.
    events->SetSelectedGameObject(back && back->activeInHierarchy() ? back : nullptr);
}

void ScreenDialog::OnDestroy() {
    // Undoes the link made in Setup.
    if (dialogType) dialogType->Remove(*this);
    ScreenBase::OnDestroy();
}

// Existing buttons are used before the template is copied: with two in the list, options 0 and 1
// take those and option 2 gets a copy. The copy is kept, so the next dialog with three options
// copies nothing. Null means no button could be made, and OpenDialog then skips that option.
ScreenDialogButton* ScreenDialog::ButtonAt(std::size_t index) {
    if (index < buttons.size() && buttons[index]) return buttons[index].Get();
    ScreenDialogButton* original = buttonTemplate.Get();
    engine::RectTransform* parent = buttonParent.Get();
    if (!original || !parent) {
        engine::Log::Error("ScreenDialog '{}' has no {}: option {} has no button", gameObject().name(),
                           original ? "buttonParent" : "buttonTemplate", index);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), &parent->transform());
    auto* button = copy ? copy->GetComponent<ScreenDialogButton>() : nullptr;
    if (!button) return nullptr;
    // A gap left by a destroyed button is refilled in place, which keeps the others at their
    // indexes.
    if (index < buttons.size())
        buttons[index] = engine::Ref<ScreenDialogButton>(button);
    else
        buttons.emplace_back(button);
    return button;
}

void ScreenDialog::OpenDialog(engine::Sprite* icon, const std::string& header, const std::string& body,
                              std::vector<ScreenDialogOption> options) {
    // The dialog may not have been set up yet, so that happens before anything is filled in.
    CheckSetup();
    // The default option has no callback, and gives the loop below one button to show and select.
    if (options.empty()) options.push_back({defaultButtonText.value(), {}});
    if (engine::UiImage* image = imageIcon.Get()) {
        image->SetEnabled(icon != nullptr);
        image->sprite = icon;
    }
    FillText(textHeader.Get(), header);
    FillText(textBody.Get(), body);

    ScreenDialogButton* last = nullptr;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (ScreenDialogButton* button = ButtonAt(i)) {
            button->Enable(options[i].text, std::move(options[i].callback));
            last = button;
        }
    }
    // A shorter dialog than the last one hides the surplus, to use them again later.
    for (std::size_t i = options.size(); i < buttons.size(); ++i)
        if (ScreenDialogButton* button = buttons[i].Get()) button->gameObject().SetActive(false);

    // Read before OpenScreen, which can make isOpen true and hide that this is a first opening.
    const bool wasOpen = isOpen();
    ScreenSwitchControl::OpenScreen(this, false);
    if (engine::EventSystem* events = engine::EventSystem::current(); events && last) {
        // Opened again while open: keep the first opener to return to.
        if (!wasOpen) returnSelection_ = engine::Ref<engine::GameObject>(events->currentSelectedGameObject());
        events->SetSelectedGameObject(&last->gameObject());
    }
}

void ScreenDialog::Reflect(engine::Reflector& r) {
    ScreenBase::Reflect(r);
    r.Field("dialogType", dialogType);
    r.Field("defaultButtonText", defaultButtonText);
    r.Field("imageIcon", imageIcon);
    r.Field("textHeader", textHeader);
    r.Field("textBody", textBody);
    r.Field("buttonParent", buttonParent);
    r.Field("buttonTemplate", buttonTemplate);
    r.Field("buttons", buttons);
}

}  // namespace WispModules::ScreenControl
