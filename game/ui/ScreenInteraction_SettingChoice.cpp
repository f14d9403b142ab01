#include "game/ui/ScreenInteraction_SettingChoice.h"

#include "engine/ui/Text.h"
#include "modules/screencontrol/ScreenInteractable.h"

void ScreenInteraction_SettingChoice::RefreshChoices() {
    choices_ = Choices();
    shown_ = InForce();
    Show();
}

void ScreenInteraction_SettingChoice::OnEnable() {
    RefreshChoices();
}

void ScreenInteraction_SettingChoice::Update() {
    const int now = InForce();
    if (now == shown_) return;
    shown_ = now;
    Show();
}

std::string ScreenInteraction_SettingChoice::shownChoice() const {
    if (shown_ < 0 || shown_ >= static_cast<int>(choices_.size())) return {};
    return choices_[static_cast<std::size_t>(shown_)];
}

void ScreenInteraction_SettingChoice::Step(int by) {
    const int count = static_cast<int>(choices_.size());
    if (count == 0) return;
    // From no choice in force, the first step forward lands on the first one.
    const int from = shown_ < 0 ? (by > 0 ? -1 : 0) : shown_;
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
        labelRead_ = true;
        label_ = text->text;
    }
    const std::string choice = shownChoice().empty() ? std::string("-") : shownChoice();
    // Selected, the arrows say that left and right change it.
    text->SetText(label_ + ": " + (selected_ && choices_.size() > 1 ? "< " + choice + " >" : choice));
}
