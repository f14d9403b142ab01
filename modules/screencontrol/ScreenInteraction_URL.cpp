/*
 * Passes the authored url string unchanged to the platform's opener when the control is released;
 * the component keeps no other state and awaits no result.
 */
#include "modules/screencontrol/ScreenInteraction_URL.h"

#include "engine/platform/Application.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenInteraction_URL, "ScreenInteraction_URL")

namespace WispModules::ScreenControl {

void ScreenInteraction_URL::InteractRelease() {
    engine::Application::OpenURL(url);
}

void ScreenInteraction_URL::Reflect(engine::Reflector& r) {
    r.Field("url", url);
}

}  // namespace WispModules::ScreenControl
