/*
 * Turns the wave samples into a scale contribution, taken from the multi-transformer at set-up and
 * given back on destruction.
 */
#include "modules/objecteffects/EffectWaveScale.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectWaveScale::OnSetupSettings() {
    // Must come first: multiTransform is found by the base set-up.
    EffectWave::OnSetupSettings();
    scale = multiTransform->AddNewScale();
}

void EffectWaveScale::ApplyWave(float w) {
    // Centred on one, so a sample of 0 leaves the size alone; axes (1, 1, 0) and 0.2 give (1.2,
    // 1.2, 1).
    if (scale) scale->value = engine::Vector3(1.0f) + typedSettings()->axisMultiplier * w;
}

void EffectWaveScale::OnDestroy() {
    if (scale && multiTransform) multiTransform->RemoveScale(scale);
    scale.reset();
    EffectWave::OnDestroy();
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectWaveScale, "EffectWaveScale")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectWaveScaleAsset, "EffectWaveScaleAsset")
