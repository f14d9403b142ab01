/*
 * Switches the biome candidates from region to region by counting laid-out biomes. Setup
 * subscribes to the biome controller's event and starts a first region; each event then lowers a
 * counter, and at zero another region is drawn and its list handed over. Setup must finish before
 * the first biome is laid out for that biome to come from the starting region.
 */
#include "game/biomes/BiomeRegionController.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/Region.h"
#include "modules/weightedoptions/WeightedOptionExtensionMethods.h"

#include <string>

MOODSLOPE_COMPONENT(BiomeRegionController)

void BiomeRegionController::Reflect(engine::Reflector& r) {
    r.Field("regions", regions);
    r.Field("startingRegions", startingRegions);
}

void BiomeRegionController::Setup() {
    if (BiomeController* biomes = BiomeController::GetInstance(*this))
        biomeAdded_ = biomes->onBiomeAdded.Listen(this, &BiomeRegionController::OnBiomeAdded);
    if (Region* first = ChooseRegion(startingRegions.empty() ? regions : startingRegions))
        StartRegion(*first);
}

void BiomeRegionController::OnDestroy() {
    SceneSingleton::OnDestroy();
}

Region* BiomeRegionController::ChooseRegion(const std::vector<Region*>& from) {
    std::vector<Region*> candidates;
    for (Region* region : from)
        if (region) candidates.push_back(region);
    if (Region* chosen = WispModules::WeightedOptions::WeightedOptionExtensionMethods::GetWeightedRandom(
            candidates, activeRegion))
        return chosen;
    std::vector<Region*> others;
    // The active region is left out, so the uniform pick always brings a change.
    for (Region* region : candidates)
        if (region != activeRegion) others.push_back(region);
    if (others.empty()) return nullptr;  // the region in force simply goes on
    if (!warnedNoWeight_) {
        warnedNoWeight_ = true;
        std::string names;
        for (const Region* region : candidates) names += (names.empty() ? "'" : ", '") + region->path() + "'";
        engine::Log::Warning(
            "BiomeRegionController '{}': no region has a positive chance ({}); choosing uniformly",
            gameObject().name(), names);
    }
    return others[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(others.size())))];
}

void BiomeRegionController::StartRegion(Region& region) {
    activeRegion = &region;
    // Drawn anew at each start, so a region that returns can last for a different number of
    // biomes.
    biomesUntilNextRegion = region.biomeCount.value();
    BiomeController* biomes = BiomeController::GetInstance(*this);
    if (!biomes) return;
    biomes->activeRegion = &region;
    // A region without biomes would leave nothing to lay out: the previous list stays.
    if (!region.biomes.empty()) biomes->biomes = region.biomes;
}

void BiomeRegionController::OnBiomeAdded() {
    // With a count of 3, the third biome's event starts the next region, whose list serves from
    // the fourth biome on. If no other region can be chosen, the counter stays at or below zero
    // and each later biome tries again.
    if (--biomesUntilNextRegion > 0) return;
    if (Region* next = ChooseRegion(regions)) StartRegion(*next);
}
