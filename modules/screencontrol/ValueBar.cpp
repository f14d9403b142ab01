/*
 * Keeps a shown value and a target apart: setting the target only records it, and LateUpdate moves
 * the value toward it, then redraws, raises the event and updates the elements. SetValue and Reset
 * change the shown value directly. Player input, from a drag or an arrow key, comes in through
 * SetTargetFraction, which marks the bar as being adjusted until the value arrives. The public
 * accessors run set-up first, so they can be called before the bar's own set-up.
 */
#include "modules/screencontrol/ValueBar.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/IValueBarElement.h"
#include "modules/screencontrol/ScreenInteractable.h"
#include "modules/utilitycollection/ObjectExtensionMethods.h"

#include <algorithm>

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ValueBar, "ValueBar")

namespace WispModules::ScreenControl {

void ValueBar::Setup() {
    useTimeScale = UtilityCollection::ObjectExtensionMethods::GetTimeType(*this);
    _interactable = engine::Ref<ScreenInteractable>(gameObject().GetComponent<ScreenInteractable>());
    activeValue = DynamicVariables::AcceleratedValue(defaultValue, valueSpeed);
    activeValue.SetMinimumLimit(0.0f);
    activeValue.SetMaximumLimit(maximumValue);
    activeValue.ResetValue(defaultValue);
    // Draws the starting state without an event; a ValueBarElement updates itself when it
    // registers.
    UpdateValueBar();
}

ScreenInteractable* ValueBar::interactable() {
    CheckSetup();
    return _interactable.Get();
}

float ValueBar::maxValue() {
    CheckSetup();
    return maximumValue;
}

void ValueBar::SetMaxValue(float v) {
    CheckSetup();
    maximumValue = v;
    activeValue.SetMaximumLimit(v);
    // The fraction depends on the maximum, so the bar is redrawn even if the value stays: 5 of 10
    // is half a bar, 5 of 20 a quarter.
    UpdateValueBar();
}

DynamicVariables::AcceleratedValue& ValueBar::useValue() {
    CheckSetup();
    return activeValue;
}

float ValueBar::value() {
    CheckSetup();
    return activeValue.value;
}

void ValueBar::SetValue(float v) {
    CheckSetup();
    // Setting the current value again is silent, so a listener that writes the same value back
    // doesn't start a loop.
    if (v == activeValue.value) return;
    activeValue.SetValue(v);
    UpdateValueBar();
    onValueUpdated.Raise(v);
    UpdateElements();
}

float ValueBar::target() {
    CheckSetup();
    return activeValue.target.value();
}

void ValueBar::SetTarget(float v) {
    CheckSetup();
    if (v == activeValue.target.value()) return;
    activeValue.target.SetConstant(v);
    onTargetUpdated.Raise(v);
}

float ValueBar::percentage() {
    // maxValue() also makes sure set-up has run before activeValue is read directly below.
    const float m = maxValue();
    return m > 0.0f ? activeValue.value / m : 0.0f;
}

// Can exceed 1 because SetTarget doesn't clamp: a target of 15 with a maximum of 10 gives 1.5.
float ValueBar::targetPercentage() {
    const float m = maxValue();
    return m > 0.0f ? activeValue.target.value() / m : 0.0f;
}

float ValueBar::deltaTime() {
    CheckSetup();
    return UtilityCollection::ObjectExtensionMethods::GetDeltaTime(useTimeScale);
}

bool ValueBar::isAdjusting() {
    ScreenInteractable* control = interactable();
    return playerTarget_ || (control && control->isInteracting());
}

// Unlike SetValue, this redraws and updates the elements without raising onValueUpdated.
void ValueBar::Reset(float resetValue) {
    CheckSetup();
    activeValue.ResetValue(resetValue);
    UpdateValueBar();
    UpdateElements();
}

void ValueBar::AddElement(IValueBarElement* element) {
    // Registering twice would update the element twice per change. The list holds plain pointers
    // it doesn't own, so an element has to be removed before it is destroyed.
    if (!element || std::find(elements_.begin(), elements_.end(), element) != elements_.end()) return;
    elements_.push_back(element);
}

void ValueBar::RemoveElement(IValueBarElement* element) {
    elements_.erase(std::remove(elements_.begin(), elements_.end(), element), elements_.end());
}

void ValueBar::UpdateElements() {
    // By index: an element may register or unregister another while it updates.
    for (std::size_t i = 0; i < elements_.size(); ++i) elements_[i]->UpdateBarElement();
}

void ValueBar::Update() {
    ScreenInteractable* control = interactable();
    if (control && control->isInteracting()) UpdateInteraction();
}

void ValueBar::LateUpdate() {
    CheckSetup();
    // A resting bar does no work and raises no events. Clearing the flag here also covers a player
    // target equal to the current value, such as pressing right on a full bar, where no motion
    // follows that could end the adjustment.
    if (activeValue.atTarget()) {
        playerTarget_ = false;
        return;
    }
    activeValue.Update(deltaTime());
    UpdateValueBar();
    onValueUpdated.Raise(activeValue.value);
    UpdateElements();
    // The player's change ends once the value arrived (the elements saw the final value above).
    if (activeValue.atTarget()) playerTarget_ = false;
}

int ValueBar::MoveSign(engine::MoveDirection dir) {
    if (dir == engine::MoveDirection::right) return 1;
    if (dir == engine::MoveDirection::left) return -1;
    return 0;
}

void ValueBar::OnMove(engine::AxisEventData& e) {
    ScreenInteractable* control = interactable();
    if (!control || !control->interactable() || !control->ScreenAllowsInput()) return;
    const int sign = MoveSign(e.moveDir);
    // A move across the bar returns before the event is marked as used.
    if (sign == 0) return;
    // Steps from where the bar is heading, so quick presses add up.
    e.used = true;
    SetTargetFraction(targetPercentage() + static_cast<float>(sign) * moveStep);
}

void ValueBar::SetTargetFraction(float fraction) {
    // Set before SetTarget, so a listener of onTargetUpdated that asks isAdjusting() already gets
    // true.
    playerTarget_ = true;
    // With a maximum of 20, a fraction of 0.35 sets the target to 7, and 1.3 is clamped to give
    // 20.
    SetTarget(maxValue() * std::clamp(fraction, 0.0f, 1.0f));
}

void ValueBar::Reflect(engine::Reflector& r) {
    r.Field("defaultValue", defaultValue);
    r.Field("maximumValue", maximumValue);
    r.Field("valueSpeed", valueSpeed);
    r.Field("moveStep", moveStep);
}

}  // namespace WispModules::ScreenControl
