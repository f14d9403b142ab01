#pragma once
// The speed bounds of the rider: a minimum with a hard floor and a soft pull, and a maximum
// that follows the weather.

#include "engine/math/AnimationCurve.h"
#include "engine/reflect/Reflector.h"

class MinimumVelocity {
public:
    /// The speed is never below this.
    float hardLimit = 0.0f;
    /// Below this the speed is pulled up...
    float softLimit = 0.0f;
    /// ...by this share of the shortfall per second.
    float acceleration = 0.0f;

    /// The limited speed: raised to the hard limit, then pulled toward the soft limit in
    /// proportion to the shortfall (so it approaches it exponentially).
    float Apply(float velocity, float deltaTime) const;
    void Reflect(engine::Reflector& r);
};

class WeatherMaximumVelocity {
public:
    /// The top speed at each weather intensity 0..1.
    engine::AnimationCurve limit;
    /// Decay rate above the limit at each intensity: the speed falls tenfold per second at 1.
    engine::AnimationCurve drag;

    /// Limited by the scene's current weather intensity.
    float Apply(float velocity, float deltaTime) const;
    /// Above limit(intensity) the whole speed decays by 0.1^(drag(intensity) × dt); negative
    /// speeds are never limited.
    float Apply(float velocity, float deltaTime, float intensity) const;
    void Reflect(engine::Reflector& r);
};
