/*
 * Holds one bed's volume and pitch until Apply writes them to the source found in Awake, or does
 * nothing without one.
 */
#include "game/sound/AmbiencePlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_COMPONENT(AmbiencePlayer)

void AmbiencePlayer::Awake() {
    audioSource_ = GetComponent<engine::AudioSource>();
}

void AmbiencePlayer::Apply() {
    engine::AudioSource* source = audioSource_.Get();
    if (!source) return;
    source->volume = volume;
    source->pitch = pitch;
}
