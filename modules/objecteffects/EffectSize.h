#pragma once
// Scales its object by the float value on the enabled axes (times `defaultScale`), as one
// contribution of the object's multi-transformer. The pose is written at once after set-up and
// after an instant jump, so a panel never shows a frame at its authored size.

#include "engine/core/Ref.h"
#include "modules/multitransform/MultiTransformer.h"
#include "modules/objecteffects/EffectFloat.h"
#include "modules/utilitycollection/VectorBool.h"

#include <memory>

namespace WispModules::ObjectEffects {

class EffectSize : public EffectFloat {
public:
    engine::Ref<MultiTransform::MultiTransformer> multiTransform;
    std::shared_ptr<MultiTransform::MultiScaleValue> scale;
    /// Authored: the factor at a value of 1.
    engine::Vector3 defaultScale{1.0f};
    /// Authored: the axes the value scales; the others keep `defaultScale`.
    UtilityCollection::Vector3Bool applyScale = UtilityCollection::Vector3Bool::allTrue();

    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void OnSetupSettings() override;
    void ApplyFloat(float v) override;
    void SetInstantly() override;
};

class EffectSizeAsset
    : public EffectAssetFor<EffectSize, EffectFloatSettings, EffectFloatReaction, EffectFloatVR> {};

}  // namespace WispModules::ObjectEffects
