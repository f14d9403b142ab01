/*
 * Subscribes one handler to the screen switch control at start and plays the assigned sound from
 * it; disabling the component leaves the subscription in place, so the handler checks
 * isActiveAndEnabled on each switch.
 */
#include "game/sound/ScreenSwitchSound.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/screencontrol/ScreenSwitchControl.h"
#include "modules/soundcontrol/Sound.h"

MOODSLOPE_COMPONENT(ScreenSwitchSound)

void ScreenSwitchSound::Reflect(engine::Reflector& r) {
    r.Field("switchSound", switchSound);
}

void ScreenSwitchSound::Start() {
    using WispModules::ScreenControl::ScreenSwitchControl;
    switched_ = ScreenSwitchControl::instance()->onScreenSwitch.Listen([this] {
        if (switchSound && isActiveAndEnabled()) switchSound->Play();
    });
}
