#pragma once
// The ground's glow in the weather: "_emission" on the ground materials follows a curve of
// the intensity, clamped to 0..1.

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

#include <vector>

namespace engine {
class Material;
}

class WeatherGroundMaterialController final : public engine::Component {
public:
    /// Shared materials: every piece drawn with one of them glows alike.
    std::vector<engine::Material*> sharedMaterials;
    engine::AnimationCurve emissionPerWeather;

    /// The emission last written (-1 before the first frame).
    float emission() const { return emission_; }

    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    float emission_ = -1.0f;
};
