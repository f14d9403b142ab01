#include "engine/render/PostProcessVolume.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"

#include <algorithm>
#include <vector>

MOODSLOPE_COMPONENT_NAMED(engine::PostProcessVolume, "PostProcessVolume")

namespace engine {

namespace {
std::vector<PostProcessVolume*>& Volumes() {
    static std::vector<PostProcessVolume*> volumes;
    return volumes;
}
}  // namespace

void DepthOfField::Reflect(Reflector& r) {
    r.Field("active", active);
    r.Field("focalLength", focalLength);
}

void PostProcessVolume::OnEnable() {
    if (std::find(Volumes().begin(), Volumes().end(), this) == Volumes().end()) Volumes().push_back(this);
}

void PostProcessVolume::OnDisable() {
    Volumes().erase(std::remove(Volumes().begin(), Volumes().end(), this), Volumes().end());
}

float PostProcessVolume::ActiveBlur() {
    float strongest = 0.0f;
    for (PostProcessVolume* volume : Volumes()) {
        if (!volume->hasDepthOfField || !volume->depthOfField.active) continue;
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
