/*
 * Bounds a speed one step at a time: one class lifts a slow value, the other damps a fast one.
 * Neither keeps state, so the caller must pass the returned speed back in on the next step.
 */
#include "game/player/RailSpeedLimits.h"

#include "engine/reflect/MathReflect.h"
#include "game/weather/WeatherController.h"

#include <algorithm>
#include <cmath>

float MinimumVelocity::Apply(float velocity, float deltaTime) const {
    float v = std::max(velocity, hardLimit);
    if (v < softLimit) {
        const float step = (softLimit - v) * acceleration * deltaTime;
        // With softLimit 10, v 6, acceleration 2 and deltaTime 0.1 the step is 0.8, giving 6.8.
        // Once acceleration * deltaTime reaches 1 the result is softLimit itself, so a long step
        // cannot overshoot.
        return softLimit - v <= step ? softLimit : v + step;
    }
    return v;
}

void MinimumVelocity::Reflect(engine::Reflector& r) {
    r.Field("hardLimit", hardLimit);
    r.Field("softLimit", softLimit);
    r.Field("acceleration", acceleration);
}

float WeatherMaximumVelocity::Apply(float velocity, float deltaTime) const {
    return Apply(velocity, deltaTime, WeatherController::CurrentIntensity());
}

float WeatherMaximumVelocity::Apply(float velocity, float deltaTime, float intensity) const {
    if (velocity > limit.Evaluate(intensity))
        return velocity * std::pow(0.1f, drag.Evaluate(intensity) * deltaTime);
    return velocity;
}

void WeatherMaximumVelocity::Reflect(engine::Reflector& r) {
    r.Field("limit", limit);
    r.Field("drag", drag);
}
