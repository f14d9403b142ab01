/*
 * Follows the biome at the rider every frame and notes each change of biome or region by name. The
 * provider registered in Start turns those notes into JSON when the statistics are asked for,
 * adding decoration counts taken from the biome controller at that moment. OnDestroy takes the
 * provider out again.
 */
#include "game/biomes/WorldStatistics.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/biomes/Biome.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/Region.h"
#include "game/decoration/DecorationCounts.h"
#include "game/decoration/RuntimeDecoLayer.h"

#include <set>

MOODSLOPE_COMPONENT(WorldStatistics)

namespace {
constexpr const char* kStatsKey = "world";
}

void WorldStatistics::Start() {
    engine::Ref<WorldStatistics> self(this);
    // The provider tests its Ref before use, so without the component it still reports empty lists
    // and an empty biome name.
    engine::RunStats::SetProvider(kStatsKey, [self] {
        nlohmann::ordered_json world{{"biomesVisited", nlohmann::ordered_json::array()},
                                     {"regionsVisited", nlohmann::ordered_json::array()}};
        DecorationCounts counts;
        std::string current;
        if (self) {
            world["biomesVisited"] = self->biomesVisited;
            world["regionsVisited"] = self->regionsVisited;
            if (self->biome_) current = self->biome_->name();
        }
        if (BiomeController::exists()) {
            // Several biomes may list the same layer; the set makes each layer count once.
            std::set<GroundDecoLayer*> layers;
            for (const Biome* biome : BiomeController::instance()->biomesLaidOut)
                for (const BiomeGroundLayer& entry : biome->groundLayers)
                    layers.insert(entry.decoLayers.begin(), entry.decoLayers.end());
            counts = CountDecoration({layers.begin(), layers.end()});
        }
        world["decoration"] = {{"active", counts.active}, {"pooled", counts.pooled}};
        world["biome"] = current;
        return world;
    });
}

void WorldStatistics::OnDestroy() {
    engine::RunStats::RemoveProvider(kStatsKey);
}

void WorldStatistics::LateUpdate() {
    if (!BiomeController::Exists(*this)) return;
    const RuntimeBiome* here = BiomeController::GetInstance(*this)->CurrentBiome();
    // An occurrence with no weight at the rider has not been entered yet, so it is not recorded.
    if (!here || here->atmosphereBlend <= 0.0f) return;
    // Only the last biome is compared: riding A, A, B, A records A, B, A.
    if (here->biome != biome_) {
        biome_ = here->biome;
        biomesVisited.push_back(biome_->name());
        // Once a biome: the log's clock then says when a recording of the ride crosses over.
        engine::Log::Info("Riding into {} ({})", biome_->name(),
                          here->region ? here->region->name() : std::string("no region"));
    }
    // Checked apart from the biome, since the same biome may come up again in a new region. A
    // stretch without a region keeps region_, so returning to the same region adds no entry.
    if (here->region && here->region != region_) {
        region_ = here->region;
        regionsVisited.push_back(region_->name());
    }
}
