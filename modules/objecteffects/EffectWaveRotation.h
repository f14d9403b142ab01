#pragma once
// Rocks its object: Euler angles of axisMultiplier × the wave sample, in degrees.

#include "modules/objecteffects/EffectWave.h"

#include <memory>

namespace WispModules::ObjectEffects {

class EffectWaveRotation : public EffectWave {
public:
    /// This object's contribution; none before set-up and after destruction.
    std::shared_ptr<MultiTransform::MultiRotationValue> rotation;

    void OnDestroy() override;

protected:
    void OnSetupSettings() override;
    void ApplyWave(float w) override;
};

class EffectWaveRotationAsset : public EffectWaveAsset<EffectWaveRotation> {};

}  // namespace WispModules::ObjectEffects
