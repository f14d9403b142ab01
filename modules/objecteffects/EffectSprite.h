#pragma once
// Swaps the sprite shown by its object's sprite renderer and interface image: the reaction's
// sprite while the multiplier is above 0, the original one otherwise. Applies on instant calls
// too (a toggle shown in its state at once) and never makes a caller wait.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

namespace WispModules::ObjectEffects {

class EffectSpriteReaction : public EffectReaction {
public:
    engine::Sprite* sprite = nullptr;
    void Reflect(engine::Reflector& r);
};

class EffectSpriteSettings : public EffectSettingsProgress<EffectSpriteReaction> {};

class EffectSpriteVR
    : public EffectSettingsReference<EffectSpriteSettings,
                                     EffectAssetOf<EffectSpriteSettings, EffectSpriteReaction>> {};

class EffectSprite
    : public EffectBehaviourInstant<EffectSpriteSettings, EffectSpriteReaction, EffectSpriteVR> {
public:
    /// Found at set-up on the object or below it; never added.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::UiImage> image;
    engine::Sprite* baseSprite = nullptr;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectSpriteReaction& reaction, float multiplier,
                                bool instant) override;
};

class EffectSpriteAsset
    : public EffectAssetFor<EffectSprite, EffectSpriteSettings, EffectSpriteReaction, EffectSpriteVR> {};

}  // namespace WispModules::ObjectEffects
