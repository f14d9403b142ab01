#pragma once
// Blurs an interface image: moves its blur radius (texels of the image's own texture) between
// `defaultBlur` and the reaction's target by the fired multiplier, and completes when it
// arrives. The blur starts at 0 and is first written by a reaction. While the radius is above 0
// the image draws with a private copy of its material on the blur shader ("_Radius"); at 0 it
// goes back to the material it had, so resting images keep batching with their neighbours.

#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/objecteffects/EffectFloat.h"

namespace engine {
class Material;
}

namespace WispModules::ObjectEffects {

class EffectBlurImageSettings : public EffectSettingsProgress<EffectFloatReaction> {
public:
    float defaultBlur = 0.0f;
    DynamicVariables::LerpMoveValue blurSpeed;
    void Reflect(engine::Reflector& r);
};

class EffectBlurImageVR
    : public EffectSettingsReference<EffectBlurImageSettings,
                                     EffectAssetOf<EffectBlurImageSettings, EffectFloatReaction>> {};

class EffectBlurImage
    : public EffectBehaviour<EffectBlurImageSettings, EffectFloatReaction, EffectBlurImageVR> {
public:
    /// The shader a blurred image draws with.
    static constexpr const char* kBlurShader = "ui_blur";

    /// On the object itself, added when missing.
    engine::Ref<engine::UiImage> image;
    float speedMult = 1.0f;
    float target = 0.0f;
    /// Radius in texels.
    float blur = 0.0f;

    void Refresh() override { Write(); }
    void Update() override;
    void OnDestroy() override;

protected:
    void OnSetupSettings() override;
    void TriggerReactionEffects(const EffectFloatReaction& reaction, float multiplier, bool instant) override;

private:
    void Write();

    /// The image's material before any blur, put back at radius 0.
    engine::Material* sharpMaterial_ = nullptr;
    /// Made on the first blur (owned by the asset store).
    engine::Material* blurMaterial_ = nullptr;
};

class EffectBlurImageAsset : public EffectAssetFor<EffectBlurImage, EffectBlurImageSettings,
                                                   EffectFloatReaction, EffectBlurImageVR> {};

}  // namespace WispModules::ObjectEffects
