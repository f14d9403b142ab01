/*
 * Turns a reaction into a single call to its shake's Play, made at the object's position. The
 * settings decide whether the fired multiplier reaches frequency and strength and whether the
 * object's turn sets the angle. Nothing is kept between reactions, so there is no motion to update
 * here.
 */
#include "modules/objecteffects/EffectScreenShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectScreenShakeReaction::Reflect(engine::Reflector& r) {
    EffectReaction::Reflect(r);
    r.Field("shake", shake);
    r.Field("frequencyModifier", frequencyModifier);
    r.Field("strengthModifier", strengthModifier);
    r.Field("playIfInstant", playIfInstant);
}

void EffectScreenShakeSettings::Reflect(engine::Reflector& r) {
    EffectSettingsOf::Reflect(r);
    r.Field("applyRangeToFrequency", applyRangeToFrequency);
    r.Field("applyRangeToStrength", applyRangeToStrength);
    r.Field("useBehaviourDirection", useBehaviourDirection);
}

void EffectScreenShake::Reflect(engine::Reflector& r) {
    EffectBehaviourInstant::Reflect(r);
    r.Field("invertDirection", invertDirection);
}

void EffectScreenShake::TriggerReactionEffects(const EffectScreenShakeReaction& reaction, float multiplier,
                                               bool instant) {
    const EffectScreenShakeSettings* s = typedSettings();
    if (!s || !reaction.shake || (instant && !reaction.playIfInstant)) return;
    const auto& time = reaction.shake->_time;
    // A constant time of 0 is refused, and so is a range whose minimum is 0 or less, however large
    // its maximum: a range from 0 to 2 does not play, one from 0.5 to 2 does.
    const bool mayNeverEnd = time.useConstant ? time.constant.value() == 0.0f : time.minimum.value() <= 0.0f;
    if (mayNeverEnd) {
        engine::Log::Warning(
            "Warning! EffectScreenShake on {} does nothing, shake duration is potentially infinite. Set the "
            "ScreenShake time's constant or minimum value greater than 0. Use ScreenShakeSource for infinite "
            "shake effects.",
            gameObject().name());
        return;
    }
    float angle = s->useBehaviourDirection ? transform().localEulerAngles().z : 0.0f;
    // Inversion flips the sign, so 30 becomes -30. When the object's direction is not used the
    // angle is 0 and inverting changes nothing.
    if (invertDirection) angle = -angle;
    // With a modifier of 2 and a fired multiplier of 0.5, an enabled range passes 1 and a disabled
    // one passes 2.
    reaction.shake->Play(transform().position(),
                         reaction.frequencyModifier * (s->applyRangeToFrequency ? multiplier : 1.0f),
                         reaction.strengthModifier * (s->applyRangeToStrength ? multiplier : 1.0f), angle);
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectScreenShake, "EffectScreenShake")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectScreenShakeAsset, "EffectScreenShakeAsset")
