/*
 * Hands the reaction's haptic type to the static Taptic::Play and ignores the fired multiplier, so
 * weak and strong fires ask for the same pattern.
 */
#include "modules/objecteffects/EffectTaptic.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectTapticReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("tapticType", tapticType);
    r.Field("playIfInstant", playIfInstant);
}

void EffectTaptic::TriggerReactionEffects(const EffectTapticReaction& reaction, float multiplier,
                                          bool instant) {
    (void)multiplier;
    // Instant calls are dropped unless the reaction opts in, so an object put straight into its
    // state does not rumble.
    if (instant && !reaction.playIfInstant) return;
    TapticEffects::Taptic::Play(reaction.tapticType);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectTaptic, "EffectTaptic")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectTapticAsset, "EffectTapticAsset")
