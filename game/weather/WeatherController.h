#pragma once
// The scene's weather intensity (0 calm .. 1 full weather), easing toward `target` every frame
// on the scaled frame time: it stands still while the game is paused.

#include "modules/dynamicvariables/LerpMoveValue.h"
#include "modules/singletons/SceneSingleton.h"

#include <optional>

class WeatherController final : public WispModules::Singletons::SceneSingleton<WeatherController> {
public:
    /// How fast intensity follows target (authored).
    WispModules::DynamicVariables::LerpMoveValue intensitySpeed;
    /// Written by the drivers (the random walk, the distance cycle) and by the face's answers
    /// (`FaceWeather`), taken as the weather eases.
    float target = 0.0f;

    float intensity() const { return intensity_; }
    /// The active scene's intensity; 0 in a scene without weather.
    static float CurrentIntensity();

    /// Holds every scene's weather at `intensity` from its first frame, whatever drives the
    /// target (the game's --weather, for looking at and measuring one weather). Cleared when
    /// a runtime starts; nullopt lets the weather move again.
    static void Hold(std::optional<float> intensity);
    static std::optional<float> held();

    /// Puts intensity and target at `value` at once, without easing (for looking at one place
    /// in two weathers). A held weather comes back with the next update.
    void SetIntensityNow(float value) { intensity_ = target = value; }

    void Reflect(engine::Reflector& r) override;
    void Awake() override;
    void Update() override;

private:
    float intensity_ = 0.0f;
};
