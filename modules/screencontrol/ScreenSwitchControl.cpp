/*
 * Runs every screen change through one path: the request lists are cleaned, extended and judged by
 * Check, then the navigation stack is updated, the transition started and onScreenSwitch raised.
 * The open, close and go-back calls only build lists for SwitchScreens. The Check calls stop after
 * the judgement, so they start no transition and touch no counter. The stack, the checker and the
 * transition handler are components on the same object as the control.
 */
#include "modules/screencontrol/ScreenSwitchControl.h"

#include "engine/core/Ref.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/NavigationStack.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/SwitchChecker.h"
#include "modules/screencontrol/TransitionHandler.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenSwitchControl, "ScreenSwitchControl")

namespace WispModules::ScreenControl {
namespace {
// Finds the component or adds it, so the accessors below return a valid part even when called
// before Setup.
template <class T>
T& Part(engine::GameObject& o) {
    T* t = o.GetComponent<T>();
    return t ? *t : *o.AddComponent<T>();
}

void Ready(ScreenList& list) {
    // Null and dead pointers must go first, since the next loop and the isOpen filters in Check
    // dereference every entry.
    std::erase_if(list, [](ScreenBase* s) { return !s || !engine::Ref<ScreenBase>(s); });
    for (ScreenBase* s : list) s->CheckSetup();
}
}  // namespace

void ScreenSwitchControl::Setup() {
    Part<NavigationStack>(gameObject());
    Part<SwitchChecker>(gameObject());
    Part<TransitionHandler>(gameObject());
    Singletons::Singleton<ScreenSwitchControl>::Setup();
}

NavigationStack& ScreenSwitchControl::navigationStack() {
    return Part<NavigationStack>(gameObject());
}
SwitchChecker& ScreenSwitchControl::switchChecker() {
    return Part<SwitchChecker>(gameObject());
}
TransitionHandler& ScreenSwitchControl::transitions() {
    return Part<TransitionHandler>(gameObject());
}

ScreenSwitchResult ScreenSwitchControl::Check(ScreenList& open, ScreenList& close) {
    Ready(open);
    Ready(close);
    // Only real changes stay: opening an open screen or closing a closed one is dropped, so a
    // request made up of these ends as noChange.
    std::erase_if(open, [](ScreenBase* s) { return s->isOpen(); });
    std::erase_if(close, [](ScreenBase* s) { return !s->isOpen(); });
    // The same screen asked twice counts once.
    auto unique = [](ScreenList& list) {
        ScreenList out;
        for (ScreenBase* s : list)
            if (!Contains(out, s)) out.push_back(s);
        list = std::move(out);
    };
    unique(open);
    unique(close);
    if (open.empty() && close.empty()) return ScreenSwitchResult::noChange;
    NavigationStack& stack = navigationStack();
    // Cleaning comes before the checks read the stack. It also happens for a mere Check call, so
    // such a query can still tidy the stack.
    stack.CleanStack();
    SwitchChecker& checker = switchChecker();
    checker.CheckNavigationStackSwitch(open, close, stack);
    const ScreenList stackScreens = stack.Screens();
    // The checks run in this order and stop at the first refusal. Each works on the lists as the
    // earlier ones left them, so the allowed check judges the request including screens added by
    // links.
    const bool additional = checker.CheckAdditionalSwitch(open, close, stackScreens);
    const bool layers = additional && checker.CheckLayerSwitch(open, close, stackScreens);
    const bool allowed = layers && checker.CheckAllowedSwitch(open, close);
    return allowed ? ScreenSwitchResult::passed : ScreenSwitchResult::blocked;
}

ScreenSwitchResult ScreenSwitchControl::SwitchScreens(ScreenList open, ScreenList close, bool instant) {
    ScreenSwitchControl& self = *instance();
    const ScreenSwitchResult result = self.Check(open, close);
    if (result == ScreenSwitchResult::blocked) ++self.blockedSwitches;
    if (result != ScreenSwitchResult::passed) return result;
    // Uses the lists as Check extended them, not as the caller passed them. The stack is updated
    // before the transition starts, and listeners are called after both.
    self.navigationStack().UpdateStack(open, close);
    self.transitions().StartTransition(open, close, instant);
    ++self.passedSwitches;
    self.onScreenSwitch.Raise();
    return ScreenSwitchResult::passed;
}

ScreenSwitchResult ScreenSwitchControl::OpenScreen(ScreenBase* screen, bool instant) {
    return SwitchScreens({screen}, {}, instant);
}
ScreenSwitchResult ScreenSwitchControl::CloseScreen(ScreenBase* screen, bool instant) {
    return SwitchScreens({}, {screen}, instant);
}
ScreenSwitchResult ScreenSwitchControl::OpenScreens(ScreenList open, bool instant) {
    return SwitchScreens(std::move(open), {}, instant);
}
ScreenSwitchResult ScreenSwitchControl::CloseScreens(ScreenList close, bool instant) {
    return SwitchScreens({}, std::move(close), instant);
}

ScreenSwitchResult ScreenSwitchControl::CheckSwitchScreens(ScreenList open, ScreenList close) {
    return instance()->Check(open, close);
}
ScreenSwitchResult ScreenSwitchControl::CheckOpenScreen(ScreenBase* screen) {
    return CheckSwitchScreens({screen}, {});
}
ScreenSwitchResult ScreenSwitchControl::CheckCloseScreen(ScreenBase* screen) {
    return CheckSwitchScreens({}, {screen});
}
ScreenSwitchResult ScreenSwitchControl::CheckOpenScreens(ScreenList open) {
    return CheckSwitchScreens(std::move(open), {});
}
ScreenSwitchResult ScreenSwitchControl::CheckCloseScreens(ScreenList close) {
    return CheckSwitchScreens({}, std::move(close));
}

ScreenSwitchResult ScreenSwitchControl::OpenPreviousScreen(ScreenBase* screen) {
    ScreenBase* previous = instance()->navigationStack().GetPrevious(screen);
    // With no screen given, the last entry of the stack is the candidate, and it is opened only if
    // it is not open already.
    if (!screen) {
        ScreenBase* top = nullptr;
        const ScreenList all = instance()->navigationStack().Screens();
        if (!all.empty()) top = all.back();
        if (!top || top->isOpen()) return ScreenSwitchResult::noChange;
        return SwitchScreens({top}, {}, false);
    }
    // Both changes go in one request, so they pass or are blocked together. With X above Y on a
    // layer, Y opens as X closes; with nothing below X, X just closes.
    return SwitchScreens(previous ? ScreenList{previous} : ScreenList{}, {screen}, false);
}

ScreenSwitchResult ScreenSwitchControl::OpenPreviousScreenOfLayer(int layer) {
    ScreenBase* last = GetScreenOnLayer(layer);
    if (!last) return ScreenSwitchResult::noChange;
    return OpenPreviousScreen(last);
}

// Forced means instant, not unchecked: the three variants go through the same checks as any switch
// and can return blocked.
ScreenSwitchResult ScreenSwitchControl::ForceCloseAllScreens() {
    return SwitchScreens({}, instance()->navigationStack().Screens(), true);
}
ScreenSwitchResult ScreenSwitchControl::ForceCloseAllScreens(const std::vector<int>& layers) {
    return SwitchScreens({}, instance()->navigationStack().GetAllOfLayers(layers), true);
}
ScreenSwitchResult ScreenSwitchControl::ForceCloseAllScreensOfLayer(int layer) {
    return SwitchScreens({}, instance()->navigationStack().GetAllOfLayer(layer), true);
}

ScreenBase* ScreenSwitchControl::GetScreenOnLayer(int layer) {
    return instance()->navigationStack().GetScreenOnLayer(layer);
}

}  // namespace WispModules::ScreenControl
