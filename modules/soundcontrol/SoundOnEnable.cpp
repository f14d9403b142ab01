/*
 * Plays an assigned or passed-in sound with the default position, volume and pitch; without a
 * sound nothing happens.
 */
#include "modules/soundcontrol/SoundOnEnable.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/soundcontrol/Sound.h"

MOODSLOPE_COMPONENT_NAMED(WispModules::SoundControl::SoundOnEnable, "SoundOnEnable")
MOODSLOPE_COMPONENT_NAMED(WispModules::SoundControl::AnimationSoundIndex, "AnimationSoundIndex")

namespace WispModules::SoundControl {

// The returned player is not kept, so disabling the component leaves the sound playing.
void SoundOnEnable::OnEnable() {
    if (playSound) playSound->Play();
}

void SoundOnEnable::Reflect(engine::Reflector& r) {
    r.Field("playSound", playSound);
}

void AnimationSoundIndex::PlaySound(const Sound* sound) {
    if (sound) sound->Play();
}

}  // namespace WispModules::SoundControl
