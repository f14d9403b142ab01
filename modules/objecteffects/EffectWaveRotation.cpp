/*
 * Turns the wave samples into a rotation contribution, taken from the multi-transformer at set-up
 * and given back on destruction.
 */
#include "modules/objecteffects/EffectWaveRotation.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectWaveRotation::OnSetupSettings() {
    // Must come first, since the base set-up finds the multiTransform used below.
    EffectWave::OnSetupSettings();
    rotation = multiTransform->AddNewRotation();
}

void EffectWaveRotation::ApplyWave(float w) {
    // Axes (0, 0, 10) and a sample of -0.5 give -5 degrees about z.
    if (rotation) rotation->value = engine::QuaternionEuler(typedSettings()->axisMultiplier * w);
}

void EffectWaveRotation::OnDestroy() {
    if (rotation && multiTransform) multiTransform->RemoveRotation(rotation);
    rotation.reset();
    EffectWave::OnDestroy();
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectWaveRotation, "EffectWaveRotation")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectWaveRotationAsset, "EffectWaveRotationAsset")
