#pragma once
// Pulses its object: a scale of one plus axisMultiplier × the wave sample.

#include "modules/objecteffects/EffectWave.h"

#include <memory>

namespace WispModules::ObjectEffects {

class EffectWaveScale : public EffectWave {
public:
    /// This object's contribution; none before set-up and after destruction.
    std::shared_ptr<MultiTransform::MultiScaleValue> scale;

    void OnDestroy() override;

protected:
    void OnSetupSettings() override;
    void ApplyWave(float w) override;
};

class EffectWaveScaleAsset : public EffectWaveAsset<EffectWaveScale> {};

}  // namespace WispModules::ObjectEffects
