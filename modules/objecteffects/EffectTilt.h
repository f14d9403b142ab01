#pragma once
// Turns its object by the Euler angles `eulerOffset` × the float value (degrees), as one
// contribution of the object's multi-transformer.

#include "engine/core/Ref.h"
#include "modules/multitransform/MultiTransformer.h"
#include "modules/objecteffects/EffectFloat.h"

#include <memory>

namespace WispModules::ObjectEffects {

class EffectTilt : public EffectFloat {
public:
    engine::Ref<MultiTransform::MultiTransformer> multiTransform;
    std::shared_ptr<MultiTransform::MultiRotationValue> rotation;
    /// Authored: degrees per axis at a value of 1.
    engine::Vector3 eulerOffset{0.0f};

    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void OnSetupSettings() override;
    void ApplyFloat(float v) override;
};

class EffectTiltAsset
    : public EffectAssetFor<EffectTilt, EffectFloatSettings, EffectFloatReaction, EffectFloatVR> {};

}  // namespace WispModules::ObjectEffects
