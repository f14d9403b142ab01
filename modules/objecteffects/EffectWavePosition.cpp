/*
 * Writes the wave samples into a position contribution that is taken from the multi-transformer at
 * set-up and given back on destruction.
 */
#include "modules/objecteffects/EffectWavePosition.h"

#include "engine/reflect/TypeRegistry.h"
#include "modules/objecteffects/EffectController.h"

namespace WispModules::ObjectEffects {

void EffectWavePosition::OnSetupSettings() {
    // Must come first: the base set-up finds the multiTransform used on the next line.
    EffectWave::OnSetupSettings();
    position = multiTransform->AddNewPosition();
}

void EffectWavePosition::ApplyWave(float w) {
    // Axes (0, 2, 0) and a sample of 0.5 give (0, 1, 0).
    if (position) position->value = typedSettings()->axisMultiplier * w;
}

void EffectWavePosition::OnDestroy() {
    if (position && multiTransform) multiTransform->RemovePosition(position);
    position.reset();
    EffectWave::OnDestroy();
}

}  // namespace WispModules::ObjectEffects

MOODSLOPE_COMPONENT_NAMED(WispModules::ObjectEffects::EffectWavePosition, "EffectWavePosition")
MOODSLOPE_ASSET_NAMED(WispModules::ObjectEffects::EffectWavePositionAsset, "EffectWavePositionAsset")
