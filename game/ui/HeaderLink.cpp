/*
 * Amends a pending layer switch so that its own screen follows the target screens: it adds that
 * screen to the open or the close list, unless already there, and returns true on every path.
 */
#include "game/ui/HeaderLink.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenBase.h"

MOODSLOPE_COMPONENT(HeaderLink)

using WispModules::ScreenControl::Contains;
using WispModules::ScreenControl::ScreenBase;
using WispModules::ScreenControl::ScreenList;

bool HeaderLink::OnLayerSwitch(int, ScreenList& open, ScreenList& close, const ScreenList& stack) {
    ScreenBase* own = screen();
    if (!own) return true;
    bool targetOpen = false;
    for (const auto& t : targetScreens) {
        ScreenBase* s = t.Get();
        if (!s) continue;
        // Judges the state after the switch: swapping target A for B finds A in close but B in
        // open, so the header stays.
        targetOpen |= Contains(open, s) || (Contains(stack, s) && !Contains(close, s) && s->isOpen());
    }
    if (targetOpen) {
        if (!own->isOpen() && !Contains(open, own)) open.push_back(own);
    } else if (own->isOpen() && !Contains(close, own)) {
        close.push_back(own);
    }
    return true;
}

void HeaderLink::Reflect(engine::Reflector& r) {
    r.Field("targetScreens", targetScreens);
}
