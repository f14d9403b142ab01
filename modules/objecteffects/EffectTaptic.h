/*
 * Fits haptics into the shared effect templates: a reaction carries the pattern, the settings list
 * the reactions, and a reference picks between inline settings and a shared asset.
 */
#pragma once
// Plays a haptic pattern (a gamepad's rumble, where there is one) once per reaction; never makes
// a caller wait.

#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"
#include "modules/tapticeffects/Taptic.h"

namespace WispModules::ObjectEffects {

class EffectTapticReaction : public EffectReaction {
public:
    TapticEffects::TapticType tapticType = TapticEffects::TapticType::light;
    bool playIfInstant = false;
    // Hides the base's non-virtual Reflect instead of overriding it, so its body has to call the
    // base version itself to cover eventType.
    void Reflect(engine::Reflector& r);
};

// Adds no fields, so the inherited Reflect, which covers the reactions list, is enough.
class EffectTapticSettings : public EffectSettingsOf<EffectTapticReaction> {};

class EffectTapticVR
    : public EffectSettingsReference<EffectTapticSettings,
                                     EffectAssetOf<EffectTapticSettings, EffectTapticReaction>> {};

class EffectTaptic
    : public EffectBehaviourInstant<EffectTapticSettings, EffectTapticReaction, EffectTapticVR> {
protected:
    void TriggerReactionEffects(const EffectTapticReaction& reaction, float multiplier,
                                bool instant) override;
};

class EffectTapticAsset
    : public EffectAssetFor<EffectTaptic, EffectTapticSettings, EffectTapticReaction, EffectTapticVR> {};

}  // namespace WispModules::ObjectEffects
