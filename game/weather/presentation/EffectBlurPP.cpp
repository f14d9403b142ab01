/*
 * Passes a fired blur reaction on to the scene's BlurController and completes at once, even when
 * there is none.
 */
#include "game/weather/presentation/EffectBlurPP.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/render/PostProcessVolume.h"
#include "game/weather/presentation/BlurController.h"
#include "modules/objecteffects/EffectController.h"

void EffectBlurPP::TriggerReactionEffects(const WispModules::ObjectEffects::EffectFloatReaction& reaction,
                                          float multiplier, bool instant) {
    // Target 0 with multiplier 0.25 gives 0.75; multiplier 0 gives 1 whatever the target.
    const float value = (reaction.target.value() - 1.0f) * multiplier + 1.0f;
    if (BlurController* blur = BlurController::GetInstance(*this))
        blur->SetBlurTarget(value, reaction.speedMult, reaction.instant || instant);
    CompleteEffect();
}

MOODSLOPE_COMPONENT(EffectBlurPP)
MOODSLOPE_ASSET(EffectBlurPPAsset)
