/*
 * Turns a press or a release of the control into the choice of a dialog option. The inherited
 * hooks compare the phase with triggerOnInteraction, and the matching one calls Choose.
 */
#include "modules/screencontrol/ScreenDialogButtonInteraction.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenDialogButtonInteraction,
                          "ScreenDialogButtonInteraction")

namespace WispModules::ScreenControl {

void ScreenDialogButtonInteraction::Choose() {
    ScreenBase* s = screen();
    if (!s || !s->isOpen()) return;
    // Closing has to come before the callback: done afterwards, it would close a dialog that the
    // callback had just opened again on the same screen.
    ScreenSwitchControl::CloseScreen(s, false);
    // A copy: the callback may open the dialog again with other options.
    if (std::function<void()> run = callback) run();
}

// A submit raises start and release in one go, so the phase test is what keeps one key press from
// choosing twice.
void ScreenDialogButtonInteraction::InteractStart() {
    if (triggerOnInteraction == UtilityCollection::InteractionType::pressed) Choose();
}

void ScreenDialogButtonInteraction::InteractRelease() {
    if (triggerOnInteraction == UtilityCollection::InteractionType::released) Choose();
}

void ScreenDialogButtonInteraction::Reflect(engine::Reflector& r) {
    r.Field("triggerOnInteraction", triggerOnInteraction);
}

}  // namespace WispModules::ScreenControl
