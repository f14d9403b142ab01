#pragma once
// A setting with a few named choices on one control, shown as "Label: choice" (the label as
// authored on its text). A click, Enter or the pad's A steps to the next choice; left and
// right (arrows, d-pad) step back and on while the control is selected, and up and down move
// on to the next control as usual. Every step is in force and stored at once; the control
// follows changes made elsewhere (F11, another control) on the next frame.

#include "engine/ui/EventHandlers.h"
#include "modules/screencontrol/ScreenInteraction.h"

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

    void OnEnable() override;
    void Update() override;
    void InteractRelease() override { Step(1); }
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

private:
    void Show();

    std::vector<std::string> choices_;
    int shown_ = -1;
    bool selected_ = false;
    std::string label_;
    bool labelRead_ = false;
};
