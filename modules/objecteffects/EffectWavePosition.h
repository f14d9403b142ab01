#pragma once
// Sways its object: an offset of axisMultiplier × the wave sample.

#include "modules/objecteffects/EffectWave.h"

#include <memory>

namespace WispModules::ObjectEffects {

class EffectWavePosition : public EffectWave {
public:
    /// This object's contribution; none before set-up and after destruction.
    std::shared_ptr<MultiTransform::MultiPositionValue> position;

    void OnDestroy() override;

protected:
    void OnSetupSettings() override;
    void ApplyWave(float w) override;
};

class EffectWavePositionAsset : public EffectWaveAsset<EffectWavePosition> {};

}  // namespace WispModules::ObjectEffects
