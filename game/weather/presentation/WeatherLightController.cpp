/*
 * Drives the Light2D on the same object by the weather: Awake keeps the light's authored strength,
 * and LateUpdate scales that by a curve and takes the colour from a gradient.
 */
#include "game/weather/presentation/WeatherLightController.h"

#include "engine/reflect/MathReflect.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Light2D.h"
#include "game/weather/WeatherController.h"

MOODSLOPE_COMPONENT(WeatherLightController)

void WeatherLightController::Reflect(engine::Reflector& r) {
    r.Field("weatherLightIntensity", weatherLightIntensity);
    r.Field("weatherLightColor", weatherLightColor);
}

void WeatherLightController::Awake() {
    weatherLight_ = GetComponent<engine::Light2D>();
    if (engine::Light2D* light = weatherLight_.Get()) defaultIntensity_ = light->intensity;
    lastWeather_ = -1.0f;
}

void WeatherLightController::LateUpdate() {
    const float t = WeatherController::CurrentIntensity();
    if (t == lastWeather_) return;
    engine::Light2D* light = weatherLight_.Get();
    if (!light) return;
    lastWeather_ = t;
    // The factor applies to the strength kept in Awake, not to the current one, so changes do not
    // compound: 0.8 at a factor of 0.5 gives 0.4 each time.
    light->intensity = defaultIntensity_ * weatherLightIntensity.Evaluate(t);
    light->color = weatherLightColor.Evaluate(t);
}
