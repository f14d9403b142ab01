#pragma once
// Snow on the ground materials: it builds up while the weather is strong and melts while it
// is calm (by an authored rate per weather intensity), and the materials learn the ground
// height under the rider so their shaders can lay more snow on higher ground.

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

#include <vector>

namespace engine {
class Material;
}

class SnowMaterialController : public engine::Component {
public:
    /// Snow change per second by weather intensity 0..1; negative values melt.
    engine::AnimationCurve snowPerWeather;
    std::vector<engine::Material*> snowMaterials;
    float snowChangeMultiplier = 1.0f;
    float maximumSnow = 1.0f;
    float groundOffset = 0.0f;
    float lastSnow = 0.0f;
    float snow = 0.0f;

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;
};
