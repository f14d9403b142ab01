/*
 * Drives a settings control that shows "label: choice" and changes the choice by stepping or
 * through a drop-down panel. Subclasses supply the labels, the index in force and the way to apply
 * one; this class keeps the list and the shown index, and reads the index back after each change.
 * Drop and Fold are a pair around down_: Drop fills the panel, listens for a pick, locks the group
 * behind it and catches cancel, and Fold undoes all of that.
 */
#include "game/ui/ScreenInteraction_SettingChoice.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modules/screencontrol/DropDownPanel.h"
#include "modules/screencontrol/DropDownPanelButton.h"
#include "modules/screencontrol/ScreenInteractable.h"

#include <algorithm>

void ScreenInteraction_SettingChoice::RefreshChoices() {
    choices_ = Choices();
    // Has to follow Choices: the camera and service controls fill their name and address lists
    // there and search them in InForce.
    shown_ = InForce();
    Show();
}

void ScreenInteraction_SettingChoice::OnEnable() {
    RefreshChoices();
}

void ScreenInteraction_SettingChoice::OnDisable() {
    // No reselection, since this object is the one being disabled.
    Fold(false);
}

void ScreenInteraction_SettingChoice::Reflect(engine::Reflector& r) {
    ScreenInteraction::Reflect(r);
    r.Field("dropDown", dropDown);
    r.Field("lockWhileDown", lockWhileDown);
}

void ScreenInteraction_SettingChoice::InteractRelease() {
    // A single choice ("none found") has nothing to drop down.
    if (!dropDown || choices_.size() < 2) {
        // Without a panel each release moves one choice on and wraps at the end.
        Step(1);
        return;
    }
    if (down_) {
        Fold(true);
    } else {
        Drop();
    }
}

void ScreenInteraction_SettingChoice::Drop() {
    WispModules::ScreenControl::DropDownPanel* panel = dropDown.Get();
    if (!panel || choices_.empty()) return;
    // Another control's choices may still be down on the shared panel.
    if (const auto* group = lockWhileDown.Get(); group && !group->interactable) return;
    down_ = true;
    panel->ActivatePanel(choices_);
    // Placed at once, so the panel does not wait for LateUpdate to reach its spot.
    Place();
    chosen_ = panel->onSelectedOption.Listen([this](int index) {
        Choose(index);
        // Read back instead of taking index as given, because a subclass may ignore a choice.
        shown_ = InForce();
        Show();
        Fold(true);
    });
    for (std::size_t i = 0; i < panel->buttons.size(); ++i)
        if (auto* button = panel->buttons[i].Get()) button->gameObject().SetName("Choice " + choices_[i]);
    // Besides blocking the controls behind the panel, this is the sign by which Drop in another
    // control with the same group sees that the panel is taken.
    if (engine::CanvasGroup* group = lockWhileDown.Get()) group->interactable = false;
    foldOnCancel_.owner = this;
    engine::EventSystem::AddCancelCatcher(&foldOnCancel_);
    // The keys start on the choice in force.
    const auto at = static_cast<std::size_t>(std::max(shown_, 0));
    if (engine::EventSystem* events = engine::EventSystem::current(); events && at < panel->buttons.size())
        if (auto* button = panel->buttons[at].Get()) events->SetSelectedGameObject(&button->gameObject());
}

// Safe to call twice, as down_ guards it: a pick, a cancel, a second release, a lost selection and
// OnDisable all end here. With reselect the selection returns to this control; without it the
// selection stays where the player moved it.
void ScreenInteraction_SettingChoice::Fold(bool reselect) {
    if (!down_) return;
    down_ = false;
    // The panel may be shared, so the listener must go: left in place, it would apply another
    // control's pick to this setting.
    chosen_ = {};
    engine::EventSystem::RemoveCancelCatcher(&foldOnCancel_);
    if (engine::CanvasGroup* group = lockWhileDown.Get()) group->interactable = true;
    if (auto* panel = dropDown.Get()) panel->DeactivatePanel();
    if (!reselect) return;
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->SetSelectedGameObject(&gameObject());
}

void ScreenInteraction_SettingChoice::FoldOnCancel::OnCancel(engine::BaseEventData& e) {
    if (!owner || !owner->down_) return;
    // Spent here, so one cancel folds the choices and does not count as a step back from the
    // screen too.
    e.used = true;
    owner->Fold(true);
}

// Tells whether the selection is still on this control or on a button of its panel. No selection
// at all counts as having left, which makes LateUpdate fold.
bool ScreenInteraction_SettingChoice::SelectionAmongChoices() const {
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    if (!selected) return false;
    if (selected == &gameObject()) return true;
    const auto* panel = dropDown.Get();
    if (!panel) return false;
    for (const auto& b : panel->buttons)
        if (b && selected == &b->gameObject()) return true;
    return false;
}

void ScreenInteraction_SettingChoice::Place() {
    // Under the control, as wide as it, wherever the menu's layout put it: the panel hangs
    // from the point of its parent's rectangle right below the control's middle.
    auto* panel = dropDown.Get();
    auto* own = gameObject().GetComponent<engine::RectTransform>();
    auto* rect = panel ? panel->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const engine::GameObject* parentObject = rect ? rect->gameObject().parentObject() : nullptr;
    auto* parent = parentObject ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    if (!own || !rect || !parent) return;
    const auto c = own->GetWorldCorners();
    const auto p = parent->GetWorldCorners();
    const float w = p[2].x - p[0].x, h = p[2].y - p[0].y;
    // An empty parent rectangle would mean dividing by zero below.
    if (w <= 0.0f || h <= 0.0f) return;
    // The anchor is a fraction of the parent. For a parent from x 100 to 500 and y 0 to 300, and a
    // control from x 200 to 300 with its bottom at y 150, it is (0.375, 0.5).
    const engine::Vector2 at(((c[0].x + c[2].x) * 0.5f - p[0].x) / w, (c[0].y - p[0].y) / h);
    rect->SetAnchorMin(at);
    rect->SetAnchorMax(at);
    // The pivot is the middle of the top edge, so the panel extends downwards from the anchor.
    rect->SetPivot({0.5f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->SetSizeDelta({own->rect().width, rect->sizeDelta().y});
    // The content is as tall as its buttons: the panel grows to it.
    engine::RectTransform* content = panel->content.Get();
    auto* group = content ? content->gameObject().GetComponent<engine::LayoutGroup>() : nullptr;
    if (group) content->SetSizeDelta({content->sizeDelta().x, group->PreferredSize(*content).y});
}

void ScreenInteraction_SettingChoice::LateUpdate() {
    if (!down_) return;
    // A press elsewhere, or the keys leaving the choices, folds them.
    if (!SelectionAmongChoices()) {
        Fold(false);
        return;
    }
    // Repeated each frame while down, so the panel follows when the layout moves the control.
    Place();
}

void ScreenInteraction_SettingChoice::Update() {
    // Catches a change made elsewhere. Only the index is read again; the list stays as
    // RefreshChoices last built it.
    const int now = InForce();
    if (now == shown_) return;
    shown_ = now;
    Show();
}

std::string ScreenInteraction_SettingChoice::shownChoice() const {
    // Covers both -1 for nothing in force and an index past the list.
    if (shown_ < 0 || shown_ >= static_cast<int>(choices_.size())) return {};
    return choices_[static_cast<std::size_t>(shown_)];
}

void ScreenInteraction_SettingChoice::Step(int by) {
    const int count = static_cast<int>(choices_.size());
    if (count == 0) return;
    // From no choice in force, the first step forward lands on the first one.
    const int from = shown_ < 0 ? (by > 0 ? -1 : 0) : shown_;
    // The second modulo is for negative steps, as % keeps the sign in C++: with three choices,
    // from 0 by -1 gives -1, then 2, the last one. From 2 by 1 gives 0.
    const int to = ((from + by) % count + count) % count;
    Choose(to);
    shown_ = InForce();
    Show();
}

void ScreenInteraction_SettingChoice::Selected(bool) {
    selected_ = true;
    Show();
}

void ScreenInteraction_SettingChoice::Deselected(bool) {
    selected_ = false;
    Show();
}

void ScreenInteraction_SettingChoice::OnMove(engine::AxisEventData& e) {
    // Up and down are not marked as used, nor are left and right when the control takes no input.
    if (e.moveDir != engine::MoveDirection::left && e.moveDir != engine::MoveDirection::right) return;
    auto* control = interactable();
    if (!control || !control->interactable() || !control->ScreenAllowsInput()) return;
    e.used = true;
    Step(e.moveDir == engine::MoveDirection::left ? -1 : 1);
}

void ScreenInteraction_SettingChoice::Show() {
    auto* control = interactable();
    engine::Text* text = control ? control->text() : nullptr;
    if (!text) return;
    if (!labelRead_) {
        // Taken once from the authored text; after the first SetText the text already includes a
        // choice, and reading it again would add another each time.
        labelRead_ = true;
        label_ = text->text;
    }
    const std::string choice = shownChoice().empty() ? std::string("-") : shownChoice();
    // Selected, the arrows say that left and right change it.
    text->SetText(label_ + ": " + (selected_ && choices_.size() > 1 ? "< " + choice + " >" : choice));
}
