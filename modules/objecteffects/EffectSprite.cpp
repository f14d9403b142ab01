/*
 * Looks up the object's sprite renderer and interface image at set-up, remembers the sprite shown
 * then, and later writes the chosen sprite to whichever of the two exist.
 */
#include "modules/objecteffects/EffectSprite.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectSpriteReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("sprite", sprite);
}

void EffectSprite::OnSetupSettings() {
    spriteRenderer = gameObject().GetComponentInChildren<engine::SpriteRenderer>(true);
    image = gameObject().GetComponentInChildren<engine::UiImage>(true);
    // The image wins when both exist, so going back to the base gives the renderer the image's
    // sprite as well.
    baseSprite = image ? image->sprite : spriteRenderer ? spriteRenderer->sprite : nullptr;
}

void EffectSprite::TriggerReactionEffects(const EffectSpriteReaction& reaction, float multiplier,
                                          bool instant) {
    (void)instant;
    if (!hasSetupSettings) return;
    // A multiplier of 0 picks baseSprite, and so does a reaction without a sprite, even at a
    // multiplier of 1.
    engine::Sprite* shown = multiplier > 0.0f && reaction.sprite ? reaction.sprite : baseSprite;
    if (spriteRenderer) spriteRenderer->sprite = shown;
    if (image) image->sprite = shown;
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectSprite, "EffectSprite")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectSpriteAsset, "EffectSpriteAsset")
