#include "game/weather/presentation/WeatherHazeController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/weather/presentation/WeatherColor.h"

MOODSLOPE_COMPONENT(WeatherHazeController)

namespace {
// Below this alpha the haze cannot be seen.
constexpr float kInvisible = 0.002f;
}  // namespace

void WeatherHazeController::Reflect(engine::Reflector& r) {
    r.Field("weatherColor", weatherColor);
    r.Field("sharedMaterials", sharedMaterials);
}

void WeatherHazeController::LateUpdate() {
    if (!weatherColor) return;
    const engine::Color air = weatherColor->GetColor();
    // Added light, as an additive layer of the air's colour at its alpha would add it.
    const engine::Vector4 haze = air.a > kInvisible
                                     ? engine::Vector4(air.r * air.a, air.g * air.a, air.b * air.a, 0.0f)
                                     : engine::Vector4(0.0f);
    // A material change makes the renderer send its uniforms again: only when the haze moved.
    if (written_ && haze == haze_) return;
    Write(haze);
}

void WeatherHazeController::OnDestroy() {
    // The materials are shared with other scenes (the sky): they get their clear air back.
    if (written_) Write(engine::Vector4(0.0f));
    written_ = false;
}

void WeatherHazeController::Write(const engine::Vector4& haze) {
    haze_ = haze;
    written_ = true;
    // The amount switches the shaders' haze work on: clear air costs them nothing.
    const float amount = haze == engine::Vector4(0.0f) ? 0.0f : 1.0f;
    for (engine::Material* material : sharedMaterials) {
        if (!material) continue;
        material->SetVector("_Haze", haze);
        material->SetFloat("_hazeAmount", amount);
    }
}
