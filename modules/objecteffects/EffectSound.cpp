/*
 * Turns a fired reaction into one sound played at the object's position, with the settings
 * deciding whether the fired multiplier reaches the volume, the pitch, both or neither.
 */
#include "modules/objecteffects/EffectSound.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectSoundReaction::Reflect(engine::Reflector& r) {
    // The base call handles eventType; a reaction read without it would keep a null event and
    // TriggerEffect would pass it over.
    EffectReaction::Reflect(r);
    r.Field("playSound", playSound);
    r.Field("volumeModifier", volumeModifier);
    r.Field("pitchModifier", pitchModifier);
    r.Field("playIfInstant", playIfInstant);
}

void EffectSoundSettings::Reflect(engine::Reflector& r) {
    EffectSettingsOf::Reflect(r);
    r.Field("applyRangeToVolume", applyRangeToVolume);
    r.Field("applyRangeToPitch", applyRangeToPitch);
}

void EffectSound::TriggerReactionEffects(const EffectSoundReaction& reaction, float multiplier,
                                         bool instant) {
    const EffectSoundSettings* s = typedSettings();
    // A sound that failed to load was reported by the loader; the reaction plays nothing.
    if (!s || !reaction.playSound || (instant && !reaction.playIfInstant)) return;
    // With a volumeModifier of 0.8 and a multiplier of 0.5, the volume is 0.4 when
    // applyRangeToVolume is on and stays 0.8 when it is off.
    reaction.playSound->Play(transform().position(),
                             reaction.volumeModifier * (s->applyRangeToVolume ? multiplier : 1.0f),
                             reaction.pitchModifier * (s->applyRangeToPitch ? multiplier : 1.0f));
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectSound, "EffectSound")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectSoundAsset, "EffectSoundAsset")
