/*
 * Turns the rider's progress to the right into a weather target by reading a curve at the fraction
 * of the cycle ridden. LateUpdate adds only distance beyond the largest x seen, and the recenter
 * event shifts that mark along with the world, so a shift counts neither as riding nor as a
 * setback.
 */
#include "game/weather/WeatherOverDistanceController.h"

#include "engine/core/Log.h"
#include "engine/reflect/MathReflect.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/weather/WeatherController.h"
#include "game/world/WorldProgressionController.h"

#include <algorithm>

MOODSLOPE_COMPONENT(WeatherOverDistanceController)

void WeatherOverDistanceController::Reflect(engine::Reflector& r) {
    r.Field("distancePerCycle", distancePerCycle);
    r.Field("weatherIntensityOverDistance", weatherIntensityOverDistance);
}

void WeatherOverDistanceController::Awake() {
    if (distancePerCycle <= 0.0f)
        engine::Log::Error(
            "WeatherOverDistanceController on '{}' needs a distancePerCycle above 0; it stays idle",
            gameObject().name());
    subscriptions_.push_back(WorldProgressionController::onWorldRecenter.Listen(
        this, &WeatherOverDistanceController::OnWorldRecenter));
}

void WeatherOverDistanceController::OnDestroy() {
    subscriptions_.clear();
}

void WeatherOverDistanceController::OnWorldRecenter(engine::Vector2 move) {
    // The largest x seen moves with the world; otherwise the cycle would stand still after a
    // shift until the rider had ridden the whole bound again, which it never does.
    lastX += move.x;
}

void WeatherOverDistanceController::LateUpdate() {
    WorldProgressionController* world = WorldProgressionController::GetInstance(*this);
    engine::Transform* rider = world ? world->playerTransform() : nullptr;
    if (!rider || distancePerCycle <= 0.0f) return;
    const float x = rider->position().x;
    // Riding back adds nothing, and neither does covering the same ground again.
    if (x <= lastX) return;
    progress += x - lastX;
    lastX = x;
    // The overshoot is dropped: with a cycle of 1000, going from 995 to 1005 restarts at 0, not 5.
    // Exactly 1000 still reads the curve's end.
    if (progress > distancePerCycle) progress = 0.0f;
    if (WeatherController* weather = WeatherController::GetInstance(*this))
        weather->target =
            std::clamp(weatherIntensityOverDistance.Evaluate(progress / distancePerCycle), 0.0f, 1.0f);
}
