/*
 * Wanders the weather target: a timer calls SetNewTarget, which draws a target and starts the
 * timer again, while LateUpdate smooths the value toward it and writes it to the weather every
 * frame.
 */
#include "game/weather/WeatherRandomizeController.h"

#include "engine/math/Random.h"
#include "engine/reflect/MathReflect.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/weather/WeatherController.h"

MOODSLOPE_COMPONENT(WeatherRandomizeController)

void WeatherRandomizeController::Reflect(engine::Reflector& r) {
    r.Field("interval", interval);
    r.Field("intensity", intensity);
    r.Field("speed", speed);
}

void WeatherRandomizeController::Awake() {
    value = WispModules::DynamicVariables::SmoothValue(0.0f, speed);
    timer.Run(interval.value(), [this] { SetNewTarget(); });
}

void WeatherRandomizeController::SetNewTarget() {
    value.SetTarget(intensity.Evaluate(engine::Random::value()));
    timer.Run(interval.value(), [this] { SetNewTarget(); });
}

void WeatherRandomizeController::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    // The timer goes before the value, so a target drawn in this frame is followed from this frame
    // on.
    timer.Update(dt);
    value.Update(dt);
    if (WeatherController* weather = WeatherController::GetInstance(*this)) weather->target = value.value;
}
