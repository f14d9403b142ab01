#pragma once
// Drives the weather target by the distance ridden: one cycle of the curve every
// `distancePerCycle` world units to the right.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Types.h"

#include <vector>

class WeatherOverDistanceController final : public engine::Component {
public:
    /// World units per cycle, > 0.
    float distancePerCycle = 1000.0f;
    /// The target at each fraction of a cycle.
    engine::AnimationCurve weatherIntensityOverDistance;
    /// Distance ridden in the current cycle.
    float progress = 0.0f;
    /// The largest rider x seen, in the current world coordinates.
    float lastX = 0.0f;

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
    void OnWorldRecenter(engine::Vector2 move);
};
