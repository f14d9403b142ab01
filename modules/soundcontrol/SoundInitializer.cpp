/*
 * Runs the sound manager's setup at start-up; further calls change nothing.
 */
#include "modules/soundcontrol/SoundInitializer.h"

#include "modules/soundcontrol/SoundManager.h"

namespace WispModules::SoundControl {

void SoundInitializer::OnRuntime() {
    SoundManager::instance()->Setup();
}

}  // namespace WispModules::SoundControl
