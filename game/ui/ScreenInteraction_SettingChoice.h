#pragma once
// A setting with a few named choices on one control, shown as "Label: choice" (the label as
// authored on its text). A click, Enter or the pad's A steps to the next choice, or, with a
// drop-down panel authored, lets the choices drop down under the control: the one in force is
// selected, up and down move among them, a click, Enter or A chooses, Escape, B or a press
// elsewhere folds them away. Left and right (arrows, d-pad) step back and on while the control
// is selected, and up and down move on to the next control as usual. Every choice is in force
// and stored at once; the control follows changes made elsewhere (F11, another control) on the
// next frame.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "modules/screencontrol/ScreenInteraction.h"

namespace engine {
class CanvasGroup;
}
namespace WispModules::ScreenControl {
class DropDownPanel;
}

#include <string>
#include <vector>

class ScreenInteraction_SettingChoice : public WispModules::ScreenControl::ScreenInteraction,
                                        public engine::IMoveHandler {
public:
    /// Steps `by` choices on (negative: back), wrapping round, and puts the choice in force.
    void Step(int by);
    /// The choice shown, as its name ("" while there are none).
    std::string shownChoice() const;
    const std::vector<std::string>& choices() const { return choices_; }

    /// Where the choices drop down (none: a press steps on). One panel may serve several
    /// controls: it belongs to the one that opened it until it folds.
    engine::Ref<WispModules::ScreenControl::DropDownPanel> dropDown;
    /// Not navigable while the choices are down, so the keys stay among them (the rows of
    /// the menu behind the panel).
    engine::Ref<engine::CanvasGroup> lockWhileDown;

    /// The choices are down under this control.
    bool isDown() const { return down_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Keeps the panel under the control and folds it when the selection leaves it.
    void LateUpdate() override;
    void InteractRelease() override;
    void Selected(bool instant) override;
    void Deselected(bool instant) override;
    void OnMove(engine::AxisEventData& e) override;

protected:
    /// The choices' names, asked again whenever the control is enabled.
    virtual std::vector<std::string> Choices() = 0;
    /// The index of the choice in force now, or -1 when none of them is.
    virtual int InForce() = 0;
    /// Puts choice `index` in force and stores it.
    virtual void Choose(int index) = 0;
    /// Asks for the choices again (they changed while the control is up).
    void RefreshChoices();

    void Reflect(engine::Reflector& r) override;

private:
    /// Escape and the pad's B while the choices are down fold them (asked before the screen's
    /// own back, which was there first).
    struct FoldOnCancel final : engine::ICancelHandler {
        ScreenInteraction_SettingChoice* owner = nullptr;
        void OnCancel(engine::BaseEventData& e) override;
    };

    void Show();
    void Drop();
    /// Folds the choices; `reselect` gives the selection back to the control.
    void Fold(bool reselect);
    void Place();
    bool SelectionAmongChoices() const;

    FoldOnCancel foldOnCancel_;
    engine::Subscription chosen_;
    bool down_ = false;

    std::vector<std::string> choices_;
    int shown_ = -1;
    bool selected_ = false;
    std::string label_;
    bool labelRead_ = false;
};
