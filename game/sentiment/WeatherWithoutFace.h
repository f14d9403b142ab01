#pragma once
// The weather's own drivers for a ride the face does not steer: while there is no camera, the
// camera or the face switch is off, or the link is not streaming, the other behaviours on this
// object (a weather driver such as WeatherOverDistanceController) run; while the link streams
// they rest, and the face alone sets the weather's target.

#include "engine/core/Component.h"

class WeatherWithoutFace final : public engine::Component {
public:
    /// Whether the sentiment link drives the weather now.
    static bool FaceDrivesWeather();

    void Awake() override;
    void Update() override;

private:
    void Apply();
};
