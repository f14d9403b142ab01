#pragma once
// The blur effect kind: a reaction sets the scene's blur target between 1 and the reaction's
// target by the fired multiplier, (target - 1) x multiplier + 1, and is done at once (the blur
// moves on by itself).
//     {"type": "EffectBlurPP", "settings": {"constant": {"reactions": [
//         {"eventType": "resources/EffectEventTypes/ET-Appearing", "target": {"constant": 1}}]}}}

#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectFloat.h"
#include "modules/objecteffects/EffectSettingsReference.h"

class EffectBlurPPSettings : public WispModules::ObjectEffects::EffectSettingsProgress<
                                 WispModules::ObjectEffects::EffectFloatReaction> {
public:
    void Reflect(engine::Reflector& r) { EffectSettingsProgress::Reflect(r); }
};

class EffectBlurPPVR
    : public WispModules::ObjectEffects::EffectSettingsReference<
          EffectBlurPPSettings, WispModules::ObjectEffects::EffectAssetOf<
                                    EffectBlurPPSettings, WispModules::ObjectEffects::EffectFloatReaction>> {
};

class EffectBlurPP final
    : public WispModules::ObjectEffects::EffectBehaviour<
          EffectBlurPPSettings, WispModules::ObjectEffects::EffectFloatReaction, EffectBlurPPVR> {
protected:
    void TriggerReactionEffects(const WispModules::ObjectEffects::EffectFloatReaction& reaction,
                                float multiplier, bool instant) override;
};

class EffectBlurPPAsset final
    : public WispModules::ObjectEffects::EffectAssetFor<EffectBlurPP, EffectBlurPPSettings,
                                                        WispModules::ObjectEffects::EffectFloatReaction,
                                                        EffectBlurPPVR> {};
