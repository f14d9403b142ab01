#pragma once
// The global 2D light by the weather: its strength is its own authored strength times a curve
// of the intensity, its colour a gradient of it. Recomputed only when the intensity changes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"

namespace engine {
class Light2D;
}

class WeatherLightController final : public engine::Component {
public:
    /// Strength factor and colour by intensity 0..1 (authored).
    engine::AnimationCurve weatherLightIntensity;
    engine::Gradient weatherLightColor;

    /// The light on this object, taken at creation (empty without one).
    engine::Light2D* weatherLight() const { return weatherLight_.Get(); }
    /// The light's own strength at creation.
    float defaultIntensity() const { return defaultIntensity_; }
    /// The intensity last applied; -1 until the first frame.
    float lastWeather() const { return lastWeather_; }

    void Awake() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::Light2D> weatherLight_;
    float defaultIntensity_ = 1.0f;
    float lastWeather_ = -1.0f;
};
