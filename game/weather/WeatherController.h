#pragma once
// The scene's weather intensity (0 calm .. 1 full weather), easing toward `target` every frame
// on the scaled frame time: it stands still while the game is paused.

#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/singletons/SceneSingleton.h"

class WeatherController final : public WispModules::Singletons::SceneSingleton<WeatherController> {
public:
    /// How fast intensity follows target (authored).
    WispModules::DynamicVariables::LerpMoveValue intensitySpeed;
    /// Written by the drivers (the sentiment link, the random walk, the distance cycle).
    float target = 0.0f;

    float intensity() const { return intensity_; }
    /// The active scene's intensity; 0 in a scene without weather.
    static float CurrentIntensity();

    void Reflect(engine::Reflector& r) override;
    void Update() override;

private:
    float intensity_ = 0.0f;
};
