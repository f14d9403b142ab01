#include "game/weather/WeatherController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

MOODSLOPE_COMPONENT(WeatherController)

float WeatherController::CurrentIntensity() {
    // A ride without weather (a test rig, a tool scene) is calm, without a warning per step.
    if (!engine::Runtime::Exists() || !exists()) return 0.0f;
    return instance()->intensity();
}

void WeatherController::Reflect(engine::Reflector& r) {
    r.Field("intensitySpeed", intensitySpeed);
    r.Field("target", target);
}

void WeatherController::Update() {
    intensity_ = intensitySpeed.Move(intensity_, target, engine::Time::deltaTime());
}
