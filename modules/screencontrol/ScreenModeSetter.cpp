/*
 * Ties a shared mode value to a screen's appearance by listening to its onAppearing event.
 */
#include "modules/screencontrol/ScreenModeSetter.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenBase.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenModeSetter, "ScreenModeSetter")

namespace WispModules::ScreenControl {

void ScreenModeSetter::Setup() {
    ScreenBase* s = screen();
    if (!s) return;
    appearing_ = s->onAppearing.Listen([this] { SetMode(); });
    // A screen already open may have raised the event before this listener was added, so the mode
    // is written directly.
    if (s->isOpen()) SetMode();
}

void ScreenModeSetter::Reflect(engine::Reflector& r) {
    r.Field("modeAsset", modeAsset);
    r.Field("modeValue", modeValue);
}

}  // namespace WispModules::ScreenControl
