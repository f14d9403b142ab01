#pragma once
// Fades an interface branch: moves its own CanvasGroup's alpha between `defaultAlpha` and the
// reaction's target by the fired multiplier, and completes when the alpha arrives.

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/objecteffects/EffectFloat.h"

namespace WispModules::ObjectEffects {

class EffectCanvasGroupSettings : public EffectSettingsProgress<EffectFloatReaction> {
public:
    float defaultAlpha = 1.0f;
    DynamicVariables::LerpMoveValue alphaSpeed;
    void Reflect(engine::Reflector& r);
};

class EffectCanvasGroupVR
    : public EffectSettingsReference<EffectCanvasGroupSettings,
                                     EffectAssetOf<EffectCanvasGroupSettings, EffectFloatReaction>> {};

class EffectCanvasGroup
    : public EffectBehaviour<EffectCanvasGroupSettings, EffectFloatReaction, EffectCanvasGroupVR> {
public:
    /// On the object itself, added when missing.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float speedMult = 1.0f;
    float target = 1.0f;
    float alpha = 1.0f;

    void Refresh() override { Write(); }
    void Update() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectFloatReaction& reaction, float multiplier, bool instant) override;

private:
    void Write();
};

class EffectCanvasGroupAsset : public EffectAssetFor<EffectCanvasGroup, EffectCanvasGroupSettings,
                                                     EffectFloatReaction, EffectCanvasGroupVR> {};

}  // namespace WispModules::ObjectEffects
