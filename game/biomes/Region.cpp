/*
 * Registers a region's authored fields and checks them after loading, so that GetWeight hands the
 * weighted pick a finite weight of zero or more.
 */
#include "game/biomes/Region.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/biomes/Biome.h"

#include <cmath>

MOODSLOPE_ASSET(Region)

void Region::Reflect(engine::Reflector& r) {
    r.Field("chance", chance);
    r.Field("biomes", biomes);
    r.Field("biomeCount", biomeCount);
    r.Field("skyTopColor", skyTopColor);
    r.Field("skyBottomColor", skyBottomColor);
}

void Region::OnLoaded() {
    // The negated comparison also catches NaN, which fails every ordering test; isfinite is there
    // for infinity.
    if (!(chance >= 0.0f) || !std::isfinite(chance)) {
        engine::Log::Warning("Region '{}': chance must be 0 or more (got {}); 0 is used", path(), chance);
        chance = 0.0f;
    }
    float total = 0.0f;
    for (const Biome* biome : biomes)
        if (biome) total += biome->chance;
    if (!(total > 0.0f)) engine::Log::Warning("Region '{}': no biome with a positive chance", path());
}
