#pragma once
// A screen: an entity core with a layer. Screens never open or close themselves: Open and
// Close ask the switch control, which runs transitions that call StartOpening / StartClosing.

#include "modules/dynamicvariables/TimerValue.h"
#include "modules/entities/EntityCore.h"
#include "modules/screencontrol/ScreenEnums.h"

#include <functional>
#include <vector>

namespace WispModules::ScreenControl {

class ScreenBase : public Entities::EntityCore {
public:
    using Completion = std::function<void(ScreenBase&)>;

    /// Screens on one layer replace each other.
    int layer = 0;
    /// True: the screen's part of a transition lasts until its entity has fully appeared or
    /// disappeared. False: opening is done at once, closing after delayCloseComplete (or when
    /// the entity is gone, if sooner).
    bool waitForEntity = false;
    /// Its authored `time` is the closing time (seconds, the entity's own time step).
    DynamicVariables::TimerValue delayCloseComplete;

    ScreenBase() {
        delayCloseComplete.time.SetValue(0.25f);
        // Screens keep real speed while the world behind them is slowed or frozen.
        useTimeScale = UtilityCollection::TimeType::interfaceDeltaTime;
    }
    /// While a modal screen is open, the controls of the screens below it (lower layers, and
    /// controls on no screen) take no input: a dialog is answered before anything else.
    bool modal = false;
    /// While set, every switch that would close (open) this screen is blocked.
    bool lockedClosing = false;
    bool lockedOpening = false;
    /// The current opening's or closing's completion callbacks.
    std::vector<Completion> onComplete;

    /// Opening or open.
    bool isOpen() const { return toVisible(); }
    ScreenState screenState() const { return static_cast<ScreenState>(state); }

    /// An open modal screen other than `below` on a layer at or above its layer (any layer
    /// when `below` is null), or null.
    static ScreenBase* ModalScreenOver(const ScreenBase* below);

    ScreenSwitchResult Open();
    ScreenSwitchResult Close();

    /// Transitions only.
    void StartOpening(Completion openComplete);
    void StartClosing(Completion closeComplete);

    void Update() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Setup() override;

private:
    void OnTransitionCompleted();
    bool closeDelayRunning_ = false;
};

}  // namespace WispModules::ScreenControl
