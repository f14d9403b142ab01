/*
 * Gathers the authored references that still resolve and opens them as a single request, so they
 * are checked and started together rather than one after another. Duplicates and already open
 * screens are left for the switch control to drop; an empty list ends there as noChange.
 */
#include "modules/screencontrol/ScreenOpenOnStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::ScreenOpenOnStart, "ScreenOpenOnStart")

namespace WispModules::ScreenControl {

void ScreenOpenOnStart::Start() {
    ScreenList list;
    for (std::size_t i = 0; i < openScreens.size(); ++i) {
        if (ScreenBase* s = openScreens[i].Get())
            list.push_back(s);
        else
            engine::Log::Warning("{} ScreenOpenOnStart: openScreens[{}] is missing; skipped",
                                 gameObject().name(), i);
    }
    ScreenSwitchControl::OpenScreens(std::move(list), instant);
}

void ScreenOpenOnStart::Reflect(engine::Reflector& r) {
    r.Field("openScreens", openScreens);
    r.Field("instant", instant);
}

}  // namespace WispModules::ScreenControl
