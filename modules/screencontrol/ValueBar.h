#pragma once
// A bar that shows a number between 0 and a maximum and moves smoothly toward a target: the
// base of the progress bars, fill images, pips and sliders. A bar kind draws the fraction;
// elements registered with the bar follow it. With a control on the same object the bar is a
// slider: a press and drag on it sets the target from the pointer, and while the control is
// selected the arrow keys (or the pad's d-pad) along the bar step the target.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "modules/dynamicvariables/AcceleratedValue.h"
#include "modules/screencontrol/ScreenElement.h"
#include "modules/utilitycollection/Enums.h"

#include <vector>

namespace WispModules::ScreenControl {

class IValueBarElement;
class ScreenInteractable;

class ValueBar : public ScreenElement, public engine::IMoveHandler {
public:
    /// The shown value changed (the new value).
    engine::Event<float> onValueUpdated;
    /// The target changed (the new target).
    engine::Event<float> onTargetUpdated;

    /// The value at set-up and after Reset().
    float defaultValue = 0.0f;
    /// The value of a full bar.
    float maximumValue = 1.0f;
    /// How the shown value moves toward the target.
    DynamicVariables::AcceleratedSettingsReference valueSpeed;
    /// Fraction of a full bar one arrow key press moves the target (slider bars only).
    float moveStep = 0.1f;

    /// The control on the same object, taken at set-up (may be null).
    ScreenInteractable* interactable();

    float maxValue();
    void SetMaxValue(float v);
    /// The shown value and its target, limited to [0, maxValue].
    DynamicVariables::AcceleratedValue& useValue();
    float value();
    /// Clamped; redraws and raises onValueUpdated when it changes.
    void SetValue(float v);
    float target();
    /// Not clamped; raises onTargetUpdated when it changes.
    void SetTarget(float v);
    /// value / maxValue, 0 when the maximum is not positive.
    float percentage();
    void SetPercentage(float p) { SetValue(maxValue() * p); }
    float targetPercentage();
    void SetTargetPercentage(float p) { SetTarget(maxValue() * p); }
    /// This frame's step of the bar's time kind (seconds).
    float deltaTime();
    /// The player is setting the bar: its control is pressed, or the value still eases toward
    /// a target the player set (a press or drag on it, an arrow key).
    bool isAdjusting();

    /// Jumps to defaultValue with no motion.
    void Reset() { Reset(defaultValue); }
    void Reset(float resetValue);
    /// Registers an element (once); elements unregister when destroyed.
    void AddElement(IValueBarElement* element);
    void RemoveElement(IValueBarElement* element);
    void UpdateElements();
    const std::vector<IValueBarElement*>& elements() const { return elements_; }

    void Update() override;
    void LateUpdate() override;
    /// Arrow keys and the d-pad while the bar's control is selected.
    void OnMove(engine::AxisEventData& e) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;
    /// While the bar's control is pressed: the pointer sets the target (kinds that can).
    virtual void UpdateInteraction() {}
    /// Draws the current fraction.
    virtual void UpdateValueBar() {}
    /// +1 when a move in `dir` fills the bar, −1 when it empties it, 0 when it is not along
    /// the bar. The base bar runs left to right.
    virtual int MoveSign(engine::MoveDirection dir);
    /// The player sets the target from a fraction (clamped to [0, 1]): the bar counts as
    /// adjusting until its value arrives there.
    void SetTargetFraction(float fraction);

    UtilityCollection::TimeType useTimeScale = UtilityCollection::TimeType::deltaTime;
    DynamicVariables::AcceleratedValue activeValue;

private:
    void Redraw();
    engine::Ref<ScreenInteractable> _interactable;
    std::vector<IValueBarElement*> elements_;
    bool playerTarget_ = false;  // easing toward a target the player set
};

}  // namespace WispModules::ScreenControl
