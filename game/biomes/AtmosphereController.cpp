/*
 * Writes the sky's two colours each frame as a weighted mean over the active biomes' regions,
 * after the frame's updates. It only reads the blends that BiomeController keeps.
 */
#include "game/biomes/AtmosphereController.h"

#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/Region.h"

MOODSLOPE_COMPONENT(AtmosphereController)

void AtmosphereController::Reflect(engine::Reflector& r) {
    r.Field("skyMaterial", skyMaterial);
}

void AtmosphereController::LateUpdate() {
    if (!skyMaterial || !BiomeController::Exists(*this)) return;
    const BiomeController* biomes = BiomeController::GetInstance(*this);
    engine::Color top(0.0f), bottom(0.0f);
    float total = 0.0f;
    for (const auto& biome : biomes->activeBiomes) {
        if (!biome->region || biome->atmosphereBlend <= 0.0f) continue;
        top += biome->region->skyTopColor * biome->atmosphereBlend;
        bottom += biome->region->skyBottomColor * biome->atmosphereBlend;
        total += biome->atmosphereBlend;
    }
    if (total <= 0.0f) return;  // keep the authored sky
    // Dividing by the weights actually counted keeps full brightness when a biome without a region
    // was skipped: a single region at 0.6 still gives its own colour, not 60% of it.
    skyMaterial->SetColor("_TopColor", top / total);
    skyMaterial->SetColor("_BottomColor", bottom / total);
}
