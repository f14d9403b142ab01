/*
 * Waits for its own screen's onAppearing event, runs the delay from there and then asks
 * ScreenSwitchControl to open the next screen. Update feeds the delay its frame time.
 */
#include "modules/screencontrol/OpenAfterDelay.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "modules/screencontrol/ScreenBase.h"
#include "modules/screencontrol/ScreenSwitchControl.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::ScreenControl::OpenAfterDelay, "OpenAfterDelay")

namespace WispModules::ScreenControl {

void OpenAfterDelay::Setup() {
    ScreenBase* s = screen();
    if (!s) {
        engine::Log::Error("OpenAfterDelay on '{}' is on no screen: it never opens its next screen",
                           gameObject().name());
        return;
    }
    appearing_ = s->onAppearing.Listen([this] {
        // The next screen is looked up when the delay ends, not when it starts, so one set or
        // destroyed during the wait is noticed.
        delay.Run([this] {
            if (ScreenBase* next = nextScreen.Get())
                ScreenSwitchControl::OpenScreen(next, false);
            else
                engine::Log::Error("OpenAfterDelay on '{}' has no nextScreen", gameObject().name());
        });
    });
}

void OpenAfterDelay::Update() {
    delay.Update(engine::Time::deltaTime());
}

void OpenAfterDelay::Reflect(engine::Reflector& r) {
    r.Field("delay", delay);
    r.Field("nextScreen", nextScreen);
}

}  // namespace WispModules::ScreenControl
