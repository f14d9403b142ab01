#pragma once
// Drives the weather target with a random walk: every `interval` seconds a new value drawn
// through the `intensity` curve, followed smoothly.

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/dynamicvariables/RandomValues.h"
#include "modules/dynamicvariables/SmoothValues.h"
#include "modules/dynamicvariables/TimerValue.h"

class WeatherRandomizeController final : public engine::Component {
public:
    /// Seconds until the next new target, drawn anew each time.
    WispModules::DynamicVariables::RandomFloat interval;
    /// Maps a uniform random number in [0, 1] to a new target.
    engine::AnimationCurve intensity;
    WispModules::DynamicVariables::LerpMoveValue speed;
    WispModules::DynamicVariables::SmoothValue value;
    WispModules::DynamicVariables::TimerValue timer;

    void SetNewTarget();

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void LateUpdate() override;
};
