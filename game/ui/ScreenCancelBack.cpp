/*
 * Registers for cancel events while enabled and answers one by opening the screen before its own,
 * provided that its own is open.
 */
#include "game/ui/ScreenCancelBack.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

MOODSLOPE_COMPONENT(ScreenCancelBack)

void ScreenCancelBack::OnEnable() {
    engine::EventSystem::AddCancelCatcher(this);
}

void ScreenCancelBack::OnDisable() {
    engine::EventSystem::RemoveCancelCatcher(this);
}

void ScreenCancelBack::OnCancel(engine::BaseEventData& e) {
    auto* own = screen();
    // A screen that is closing is on its way out already.
    if (!own || !own->isOpen()) return;
    // Set only past the check above, so a cancel that does nothing here is not marked as spent.
    e.used = true;
    WispModules::ScreenControl::ScreenSwitchControl::OpenPreviousScreen(own);
}
