#pragma once
// Grows or shrinks an interface element inside its layout: each size in use moves from the
// element's own size at set-up toward the authored size by the float value.

#include "engine/core/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "modules/objecteffects/EffectFloat.h"

namespace WispModules::ObjectEffects {

class EffectLayoutElement : public EffectFloat {
public:
    engine::Ref<engine::LayoutElement> layoutElement;
    /// Authored: the sizes at a value of 1; unused ones are left alone.
    DynamicVariables::OptionalFloat minWidth, minHeight, preferredWidth, preferredHeight;
    /// The element's sizes at set-up.
    float baseMinWidth = 0.0f, baseMinHeight = 0.0f, basePreferredWidth = 0.0f, basePreferredHeight = 0.0f;

    void Reflect(engine::Reflector& r) override;

protected:
    void OnSetupSettings() override;
    void ApplyFloat(float v) override;
};

class EffectLayoutElementAsset
    : public EffectAssetFor<EffectLayoutElement, EffectFloatSettings, EffectFloatReaction, EffectFloatVR> {};

}  // namespace WispModules::ObjectEffects
