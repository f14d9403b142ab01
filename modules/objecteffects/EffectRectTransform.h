#pragma once
// Stretches an interface rectangle: its size delta is the one it had at set-up times the float
// value on the enabled axes, and the parent's layout is rebuilt at once.

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "modules/objecteffects/EffectFloat.h"
#include "modules/utilitycollection/VectorBool.h"

namespace WispModules::ObjectEffects {

class EffectRectTransform : public EffectFloat {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    /// Authored: the axes the value scales.
    UtilityCollection::Vector2Bool applySize = UtilityCollection::Vector2Bool::allTrue();
    engine::Vector2 defaultSizeDelta{0.0f};

    void Reflect(engine::Reflector& r) override;

protected:
    void OnSetupSettings() override;
    void ApplyFloat(float v) override;
};

class EffectRectTransformAsset
    : public EffectAssetFor<EffectRectTransform, EffectFloatSettings, EffectFloatReaction, EffectFloatVR> {};

}  // namespace WispModules::ObjectEffects
