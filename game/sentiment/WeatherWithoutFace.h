#pragma once
// The weather's own drivers for a ride the face does not steer: while there is no camera, the
// camera or the face switch is off, or the link is not streaming, the other behaviours on this
// object (a weather driver such as WeatherOverDistanceController) run; while the link streams
// they rest, and the face alone sets the weather's target. A scene played without the run's
// link (tests and benchmarks that ride the scene on its own), or with the weather held
// (--weather), keeps them at rest: its weather is the one it is given.

#include "engine/core/Component.h"

class WeatherWithoutFace final : public engine::Component {
public:
    /// Whether the sentiment link drives the weather now.
    static bool FaceDrivesWeather();
    /// Whether the drivers run now: the run's link is there and the face does not steer.
    static bool ShouldRun();

    void Awake() override;
    void Update() override;

private:
    void Apply();
};
