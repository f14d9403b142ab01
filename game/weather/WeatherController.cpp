#include "game/weather/WeatherController.h"

#include "engine/core/RuntimeReset.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "game/weather/FaceWeather.h"

MOODSLOPE_COMPONENT(WeatherController)

namespace {
std::optional<float>& Held() {
    static std::optional<float> held;
    return held;
}
}  // namespace

MOODSLOPE_RESET_WHEN_RUNTIME_STARTS("held weather", [] { Held().reset(); })

void WeatherController::Hold(std::optional<float> intensity) {
    Held() = intensity;
}

std::optional<float> WeatherController::held() {
    return Held();
}

float WeatherController::CurrentIntensity() {
    // A ride without weather (a test rig, a tool scene) is calm, without a warning per step.
    if (!engine::Runtime::Exists() || !exists()) return 0.0f;
    return instance()->intensity();
}

void WeatherController::Reflect(engine::Reflector& r) {
    r.Field("intensitySpeed", intensitySpeed);
    r.Field("target", target);
}

void WeatherController::Awake() {
    SceneSingleton::Awake();
    if (Held()) intensity_ = target = *Held();
}

void WeatherController::Update() {
    // The face's answer wins over what a driver wrote this frame (the face rests them anyway
    // once it steers).
    if (const std::optional<float> answer = FaceWeather::TakeAnswer()) target = *answer;
    if (Held()) target = *Held();
    intensity_ = intensitySpeed.Move(intensity_, target, engine::Time::deltaTime());
}
