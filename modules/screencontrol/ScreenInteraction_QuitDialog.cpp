/*
 * Puts a confirmation between the control's release and the end of the application. The component
 * only builds the dialog's texts and options and hands them over; the quit itself runs from the
 * option's callback, which captures nothing and so does not depend on this component still
 * existing.
 */
#include "modules/screencontrol/ScreenInteraction_QuitDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenDialogType.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_QuitDialog,
                          "ScreenInteraction_QuitDialog")

namespace WispModules::ScreenControl {

void ScreenInteraction_QuitDialog::InteractRelease() {
    // Without a dialog type the release only logs an error: the game keeps running rather than
    // quitting unasked.
    if (!dialogType) {
        engine::Log::Error("ScreenInteraction_QuitDialog on '{}' has no dialogType", gameObject().name());
        return;
    }
    // Stay comes last: the dialog selects its last button, so a stray Enter keeps the player in.
    dialogType->OpenDialog(header, body, {{quitText, [] { engine::Application::Quit(); }}, {stayText, {}}});
}

void ScreenInteraction_QuitDialog::Reflect(engine::Reflector& r) {
    r.Field("dialogType", dialogType);
    r.Field("header", header);
    r.Field("body", body);
    r.Field("quitText", quitText);
    r.Field("stayText", stayText);
}

}  // namespace WispModules::ScreenControl
