#pragma once
// Blinks its object's opacity: a number of flips between "off" and "on" alpha ranges at an
// interval, ending at a finish alpha. A finish above 0 starts off and counts the turns on; a
// finish of 0 starts on and counts the turns off. Completes when the last blink is done.

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/objecteffects/EffectAsset.h"
#include "modules/objecteffects/EffectBehaviour.h"
#include "modules/objecteffects/EffectSettingsReference.h"

#include <optional>

namespace WispModules::ObjectEffects {

class EffectBlinkReaction : public EffectReaction {
public:
    DynamicVariables::RandomInt blinkCount{3};
    /// Seconds between flips.
    DynamicVariables::RandomFloat blinkInterval{0.1f};
    /// Keep the first interval drawn for the whole sequence.
    bool consistentInterval = false;
    DynamicVariables::RandomFloat blinkOffAlphaRange{0.0f};
    DynamicVariables::RandomFloat blinkOnAlphaRange{1.0f};
    float finishAlpha = 1.0f;
    void Reflect(engine::Reflector& r);
};

class EffectBlinkSettings : public EffectSettingsProgress<EffectBlinkReaction> {
public:
    float defaultAlpha = 1.0f;
    void Reflect(engine::Reflector& r);
};

class EffectBlinkVR
    : public EffectSettingsReference<EffectBlinkSettings,
                                     EffectAssetOf<EffectBlinkSettings, EffectBlinkReaction>> {};

class EffectBlink : public EffectBehaviour<EffectBlinkSettings, EffectBlinkReaction, EffectBlinkVR> {
public:
    /// Found at set-up on the object itself; never added.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Graphic> graphic;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    float timer = 0.0f;
    int blinks = 0;
    bool isOn = true;
    float alpha = 1.0f;
    bool completeOnVisible = true;
    /// The targets' alpha at set-up; every written alpha is a share of it.
    float baseAlpha = 1.0f;
    /// A copy of the reaction being played, so its draws (and the interval kept) are its own.
    std::optional<EffectBlinkReaction> activeReaction;

    void Refresh() override { Write(); }
    void Update() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectBlinkReaction& reaction, float multiplier, bool instant) override;

private:
    void Write();
};

class EffectBlinkAsset
    : public EffectAssetFor<EffectBlink, EffectBlinkSettings, EffectBlinkReaction, EffectBlinkVR> {};

}  // namespace WispModules::ObjectEffects
