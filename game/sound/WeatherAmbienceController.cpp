/*
 * Turns the weather intensity into two loop volumes every frame, along a quarter circle, and stops
 * both beds on disable.
 */
#include "game/sound/WeatherAmbienceController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/weather/WeatherController.h"
#include "modules/soundcontrol/Sound.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(WeatherAmbienceController)

void WeatherAmbienceController::Reflect(engine::Reflector& r) {
    r.Field("calmSound", calmSound);
    r.Field("stormSound", stormSound);
    r.Field("calmAtStorm", calmAtStorm);
    r.Field("stormAtCalm", stormAtCalm);
}

void WeatherAmbienceController::Update() {
    float intensity = WeatherController::CurrentIntensity();
    // A clamp would let NaN through, so non-finite input counts as no weather.
    if (!std::isfinite(intensity)) intensity = 0.0f;
    heard_ = std::clamp(intensity, 0.0f, 1.0f);
    // With both floors at 0, an intensity of 0.5 gives each bed about 0.707, and the squares add
    // up to 1.
    const float angle = heard_ * 1.5707963f;
    const float calm = std::max(std::cos(angle), calmAtStorm);
    const float storm = std::max(std::sin(angle), stormAtCalm);
    calm_.Set(calmSound, calm, 1.0f);
    storm_.Set(stormSound, storm, 1.0f);
}

void WeatherAmbienceController::OnDisable() {
    calm_.Stop();
    storm_.Stop();
}
