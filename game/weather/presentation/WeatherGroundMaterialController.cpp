/*
 * Makes the ground glow with the weather: each frame the current intensity is read through a
 * curve, clamped to 0..1 and written to the shared materials if it changed.
 */
#include "game/weather/presentation/WeatherGroundMaterialController.h"

#include "engine/reflect/MathReflect.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/weather/WeatherController.h"

#include <algorithm>

MOODSLOPE_COMPONENT(WeatherGroundMaterialController)

void WeatherGroundMaterialController::Reflect(engine::Reflector& r) {
    r.Field("sharedMaterials", sharedMaterials);
    r.Field("emissionPerWeather", emissionPerWeather);
}

void WeatherGroundMaterialController::LateUpdate() {
    const float e =
        std::clamp(emissionPerWeather.Evaluate(WeatherController::CurrentIntensity()), 0.0f, 1.0f);
    // A material change makes the renderer send its uniforms again: only when the glow moved.
    if (e == emission_) return;
    emission_ = e;
    // Empty slots in the list are skipped; the others all get the same glow.
    for (engine::Material* material : sharedMaterials)
        if (material) material->SetFloat("_emission", e);
}
