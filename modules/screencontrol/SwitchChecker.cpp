/*
 * Examines a switch, given as a list of screens to open and a list to close, and may extend those
 * lists. The methods keep no state between calls; what they share is the caller's lists and the
 * registered checks. CheckAllowedSwitch judges the lists as they are when called, so screens added
 * by the other checks are covered only if it runs after them.
 */
#include "modules/screencontrol/SwitchChecker.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/NavigationStack.h"
#include "modules/screencontrol/ScreenBase.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::SwitchChecker, "SwitchChecker")

namespace WispModules::ScreenControl {

void SwitchChecker::CheckNavigationStackSwitch(const ScreenList& open, ScreenList& close,
                                               const NavigationStack& stack) const {
    if (open.empty()) return;
    for (ScreenBase* s : stack.Screens()) {
        // Skipping screens already in either list keeps a screen that is being opened from being
        // closed as well, and avoids duplicates in close.
        if (s->screenState() == ScreenState::closed || Contains(open, s) || Contains(close, s)) continue;
        const bool layerOpened =
            std::any_of(open.begin(), open.end(), [s](ScreenBase* o) { return o->layer == s->layer; });
        if (layerOpened) close.push_back(s);
    }
}

// Works in rounds on copies, so a check that removes a screen from its lists doesn't remove it
// from the switch. If opening A makes a check add B, open becomes {A, B} and the next round asks
// about {B} alone. A veto in a later round leaves the earlier additions in the caller's lists.
bool SwitchChecker::CheckAdditionalSwitch(ScreenList& open, ScreenList& close,
                                          const ScreenList& stack) const {
    ScreenList openCopy = open, closeCopy = close;
    while (true) {
        const ScreenList openBefore = openCopy, closeBefore = closeCopy;
        if (!onScreenSwitchCheck.Call(openCopy, closeCopy, stack)) return false;
        // Only what a check added counts; the next round asks about the newcomers alone.
        ScreenList addedOpen, addedClose;
        // Comparing with the full list ends cycles: if B's round adds A again, A is already in
        // open and doesn't count as new.
        for (ScreenBase* s : openCopy)
            if (!Contains(openBefore, s) && !Contains(open, s)) addedOpen.push_back(s);
        for (ScreenBase* s : closeCopy)
            if (!Contains(closeBefore, s) && !Contains(close, s)) addedClose.push_back(s);
        if (addedOpen.empty() && addedClose.empty()) return true;
        open.insert(open.end(), addedOpen.begin(), addedOpen.end());
        close.insert(close.end(), addedClose.begin(), addedClose.end());
        openCopy = std::move(addedOpen);
        closeCopy = std::move(addedClose);
    }
}

// A refusal doesn't stop the questions; the remaining layers are still asked and the answer is
// given at the end. Checks get the live lists, so a screen added on a new layer is picked up by
// the next pass: if layer 1's check adds a screen on layer 3, the second pass asks about 3.
bool SwitchChecker::CheckLayerSwitch(ScreenList& open, ScreenList& close, const ScreenList& stack) const {
    std::vector<int> asked;
    bool passed = true;
    while (true) {
        std::vector<int> layers;
        auto collect = [&](const ScreenList& list) {
            for (ScreenBase* s : list)
                if (std::find(asked.begin(), asked.end(), s->layer) == asked.end() &&
                    std::find(layers.begin(), layers.end(), s->layer) == layers.end())
                    layers.push_back(s->layer);
        };
        collect(open);
        collect(close);
        if (layers.empty()) return passed;
        // Loops over the collected layer numbers, since a check may grow open or close meanwhile.
        for (int layer : layers) {
            asked.push_back(layer);
            if (!onScreenLayerSwitchCheck.Call(layer, open, close, stack)) passed = false;
        }
    }
}

bool SwitchChecker::CheckAllowedSwitch(const ScreenList& open, const ScreenList& close) const {
    for (ScreenBase* s : open)
        if (s->lockedOpening) return false;
    for (ScreenBase* s : close)
        if (s->lockedClosing) return false;
    return true;
}

}  // namespace WispModules::ScreenControl
