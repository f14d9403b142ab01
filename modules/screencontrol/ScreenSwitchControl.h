#pragma once
// The one place screens are opened and closed: a request is cleaned, extended by the stack
// and the checks, and run as a transition when every check passes.

#include "engine/core/Event.h"
#include "modules/screencontrol/ScreenEnums.h"
#include "modules/screencontrol/ScreenList.h"
#include "modules/singletons/Singleton.h"

#include <vector>

namespace WispModules::ScreenControl {

class NavigationStack;
class SwitchChecker;
class TransitionHandler;

class ScreenSwitchControl : public Singletons::Singleton<ScreenSwitchControl> {
public:
    /// Raised after every passed switch.
    engine::Event<> onScreenSwitch;
    /// How many switches passed and how many were blocked since the control was made.
    int passedSwitches = 0;
    int blockedSwitches = 0;

    NavigationStack& navigationStack();
    SwitchChecker& switchChecker();
    TransitionHandler& transitions();

    // The lists passed in are cleaned and extended by the switch.
    static ScreenSwitchResult OpenScreen(ScreenBase* screen, bool instant);
    static ScreenSwitchResult CloseScreen(ScreenBase* screen, bool instant);
    static ScreenSwitchResult OpenScreens(ScreenList open, bool instant);
    static ScreenSwitchResult CloseScreens(ScreenList close, bool instant);
    static ScreenSwitchResult SwitchScreens(ScreenList open, ScreenList close, bool instant);

    static ScreenSwitchResult CheckOpenScreen(ScreenBase* screen);
    static ScreenSwitchResult CheckCloseScreen(ScreenBase* screen);
    static ScreenSwitchResult CheckOpenScreens(ScreenList open);
    static ScreenSwitchResult CheckCloseScreens(ScreenList close);
    static ScreenSwitchResult CheckSwitchScreens(ScreenList open, ScreenList close);

    /// Closes `screen` and reopens the one below it on its layer (with `screen` null: opens
    /// the topmost stack entry of any layer when it is not open, closing nothing).
    static ScreenSwitchResult OpenPreviousScreen(ScreenBase* screen);
    /// The same for the topmost stack entry of `layer`; noChange when there is none.
    static ScreenSwitchResult OpenPreviousScreenOfLayer(int layer);
    /// Instantly closes every screen on the stack (of the given layers).
    static ScreenSwitchResult ForceCloseAllScreens();
    static ScreenSwitchResult ForceCloseAllScreens(const std::vector<int>& layers);
    static ScreenSwitchResult ForceCloseAllScreensOfLayer(int layer);
    /// The topmost stack entry of `layer`, or null.
    static ScreenBase* GetScreenOnLayer(int layer);

    void Setup() override;

private:
    /// Steps 1 to 9: cleans and checks; `noChange`, `blocked` or `passed` (nothing started).
    ScreenSwitchResult Check(ScreenList& open, ScreenList& close);
};

}  // namespace WispModules::ScreenControl
