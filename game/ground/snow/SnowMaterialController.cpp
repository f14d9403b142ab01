/*
 * Keeps a running amount of snow that the current weather intensity raises or lowers, and passes
 * it to the listed materials as `_Fill`. After that it gives them the ground level under the rider
 * as `_GroundHeight`. Awake sets the starting state that LateUpdate's change test relies on.
 */
#include "game/ground/snow/SnowMaterialController.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/weather/WeatherController.h"
#include "game/world/WorldProgressionController.h"

#include <algorithm>

MOODSLOPE_COMPONENT(SnowMaterialController)

void SnowMaterialController::Awake() {
    // LateUpdate writes `_Fill` only when the amount changes, so the materials must start at the
    // same 0 as both values.
    snow = lastSnow = 0.0f;
    for (engine::Material* material : snowMaterials)
        if (material) material->SetFloat("_Fill", 0.0f);
}

void SnowMaterialController::LateUpdate() {
    snow += snowPerWeather.Evaluate(WeatherController::CurrentIntensity()) * snowChangeMultiplier *
            engine::Time::deltaTime();
    // Clamped to the top first, then to 0, so a negative maximum keeps the ground bare.
    snow = std::max(0.0f, std::min(snow, maximumSnow));
    if (snow != lastSnow) {
        // A `maximumSnow` above 1 stores extra snow that delays the melt: falling from 1.5 to 1.2
        // still writes a fill of 1.
        const float fill = std::clamp(snow, 0.0f, 1.0f);
        for (engine::Material* material : snowMaterials)
            if (material) material->SetFloat("_Fill", fill);
        lastSnow = snow;
    }

    GroundGeneratorController* ground = GroundController::MainGroundLayer();
    WorldProgressionController* world =
        WorldProgressionController::exists() ? WorldProgressionController::instance() : nullptr;
    engine::Transform* rider = world ? world->playerTransform() : nullptr;
    // Without ground or rider the materials keep their last height; the fill is already updated.
    if (!ground || !rider) return;
    const float height = ground->GetGroundLevel(rider->position().x) + groundOffset;
    for (engine::Material* material : snowMaterials)
        if (material) material->SetFloat("_GroundHeight", height);
}

void SnowMaterialController::Reflect(engine::Reflector& r) {
    r.Field("snowPerWeather", snowPerWeather);
    r.Field("snowMaterials", snowMaterials);
    r.Field("snowChangeMultiplier", snowChangeMultiplier);
    r.Field("maximumSnow", maximumSnow);
    r.Field("groundOffset", groundOffset);
}
