/*
 * Reduces the enabled volumes to one blur strength for the whole picture. Enabling a volume puts
 * it in a shared list and disabling takes it out, and ActiveBlur scans that list afresh on each
 * call.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/EnabledList.h"

#include <algorithm>
#include <vector>

MOODSLOPE_COMPONENT_NAMED(engine::PostProcessVolume, "PostProcessVolume")

namespace engine {

void DepthOfField::Reflect(Reflector& r) {
    r.Field("active", active);
    r.Field("focalLength", focalLength);
}

void PostProcessVolume::OnEnable() {
    EnabledList<PostProcessVolume>::Add(this);
}

void PostProcessVolume::OnDisable() {
    EnabledList<PostProcessVolume>::Remove(this);
}

float PostProcessVolume::ActiveBlur() {
    float strongest = 0.0f;
    for (PostProcessVolume* volume : EnabledList<PostProcessVolume>::All()) {
        if (!volume->hasDepthOfField || !volume->depthOfField.active) continue;
        // Both factors are clamped before multiplying, so the product stays within 0..1: focal
        // length 150 at weight 0.5 gives 0.5 * 0.5 = 0.25. Volumes compete by maximum and do not
        // add up.
        const float strength = std::clamp(volume->depthOfField.focalLength / 300.0f, 0.0f, 1.0f) *
                               std::clamp(volume->weight, 0.0f, 1.0f);
        strongest = std::max(strongest, strength);
    }
    return strongest;
}

void PostProcessVolume::Reflect(Reflector& r) {
    r.Field("hasDepthOfField", hasDepthOfField);
    r.Field("depthOfField", depthOfField);
    r.Field("weight", weight);
}

}  // namespace engine
