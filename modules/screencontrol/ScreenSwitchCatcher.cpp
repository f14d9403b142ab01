/*
 * Lets screen elements join the switch control's layer check through a registered callback. The
 * callback may extend the open and close lists before the switch runs; ScreenLink uses this to
 * make its own screen follow another layer, and never refuses a switch.
 */
#include "modules/screencontrol/ScreenSwitchCatcher.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"
#include "modules/screencontrol/SwitchChecker.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenLink, "ScreenLink")

namespace WispModules::ScreenControl {

bool ScreenSwitchCatcher::OnLayerSwitch(int, ScreenList&, ScreenList&, const ScreenList&) {
    return true;
}

void ScreenSwitchCatcher::InitScreenSwitcher() {
    // A nonzero id means registered, so a repeated call cannot add a second callback.
    if (checkId_) return;
    checkId_ = ScreenSwitchControl::instance()->switchChecker().onScreenLayerSwitchCheck.Add(
        [this](int layer, ScreenList& open, ScreenList& close, const ScreenList& stack) {
            return OnLayerSwitch(layer, open, close, stack);
        });
}

void ScreenSwitchCatcher::DeinitScreenSwitcher() {
    if (!checkId_) return;
    // The callback holds this object's pointer, so it must be removed before the object goes; the
    // test avoids asking for a control that no longer exists.
    if (ScreenSwitchControl::exists())
        ScreenSwitchControl::instance()->switchChecker().onScreenLayerSwitchCheck.Remove(checkId_);
    checkId_ = 0;
}

bool ScreenLink::OnLayerSwitch(int layer, ScreenList& open, ScreenList& close, const ScreenList& stack) {
    ScreenBase* own = screen();
    // A screen already named in the request keeps the role it was given there.
    if (!own || layer != linkToLayer || Contains(open, own) || Contains(close, own)) return true;
    if (linkType == ScreenLinkType::linkedToAny) {
        if (own->isOpen()) close.push_back(own);
        return true;
    }
    // Predicts whether the layer will hold a screen after the switch. If A is open there and the
    // request closes A and opens B, A is not counted but B is, so the layer stays populated;
    // closing A alone leaves it empty and closes the linked screen.
    bool populated = false;
    for (ScreenBase* s : stack) populated |= s->layer == linkToLayer && s->isOpen() && !Contains(close, s);
    for (ScreenBase* s : open) populated |= s->layer == linkToLayer;
    if (!populated) {
        if (own->isOpen()) close.push_back(own);
    } else if (linkType == ScreenLinkType::linkedToAllAutoOpen && !own->isOpen()) {
        open.push_back(own);
    }
    return true;
}

void ScreenLink::Reflect(engine::Reflector& r) {
    r.Field("linkToLayer", linkToLayer);
    r.Field("linkType", linkType);
}

}  // namespace WispModules::ScreenControl
