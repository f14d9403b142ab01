/*
 * Ends the application directly when the control is released; no question is asked and no screen
 * is closed first.
 */
#include "modules/screencontrol/ScreenInteraction_Quit.h"

#include "engine/platform/Application.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_Quit, "ScreenInteraction_Quit")

namespace WispModules::ScreenControl {

void ScreenInteraction_Quit::InteractRelease() {
    engine::Application::Quit();
}

}  // namespace WispModules::ScreenControl
