/*
 * Passes the sound and volume to the looping bed every frame, so a change to either field arrives
 * with the next update, and stops the bed on disable.
 */
#include "game/sound/SoundLoopController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/soundcontrol/Sound.h"

MOODSLOPE_COMPONENT(SoundLoopController)

void SoundLoopController::Reflect(engine::Reflector& r) {
    r.Field("loopSound", loopSound);
    r.Field("volume", volume);
}

void SoundLoopController::Update() {
    bed_.Set(loopSound, volume, 1.0f);
}

void SoundLoopController::OnDisable() {
    bed_.Stop();
}
