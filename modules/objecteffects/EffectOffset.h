#pragma once
// Moves its object by `offset` × the float value, as one contribution of the object's
// multi-transformer. Inverted by default: "ET-IsVisible" at 1 rests at the default (usually 0,
// in place) and at 0 slides out to the reaction's target.

#include "engine/core/Ref.h"
#include "modules/multitransform/MultiTransformer.h"
#include "modules/objecteffects/EffectFloat.h"

#include <memory>

namespace WispModules::ObjectEffects {

class EffectOffset : public EffectFloat {
public:
    EffectOffset() { inverted = true; }

    engine::Ref<MultiTransform::MultiTransformer> multiTransform;
    /// This object's contribution; none before set-up and after destruction.
    std::shared_ptr<MultiTransform::MultiPositionValue> position;
    /// Authored: the offset at a value of 1.
    engine::Vector3 offset{0.0f};

    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

protected:
    void OnSetupSettings() override;
    void ApplyFloat(float v) override;
};

class EffectOffsetAsset
    : public EffectAssetFor<EffectOffset, EffectFloatSettings, EffectFloatReaction, EffectFloatVR> {};

}  // namespace WispModules::ObjectEffects
