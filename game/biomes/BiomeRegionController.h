#pragma once
// Switches the biome controller's candidate list from region to region: a region lasts a
// drawn number of laid-out biomes, then another one (never the same) is drawn.

#include "engine/core/Event.h"
#include "modules/singletons/SceneSingleton.h"

#include <vector>

class Region;

class BiomeRegionController final : public WispModules::Singletons::SceneSingleton<BiomeRegionController> {
public:
    std::vector<Region*> regions;
    std::vector<Region*> startingRegions;
    Region* activeRegion = nullptr;
    int biomesUntilNextRegion = 0;

    /// Makes `region` the source of the next biomes.
    void StartRegion(Region& region);
    /// Counts a laid-out biome; draws the next region when the count runs out.
    void OnBiomeAdded();

    void Reflect(engine::Reflector& r) override;
    void OnDestroy() override;

protected:
    void Setup() override;

private:
    engine::Subscription biomeAdded_;
    /// The weighted pick; when nothing is eligible, any other region (logged once), or none.
    Region* ChooseRegion(const std::vector<Region*>& from);
    bool warnedNoWeight_ = false;
};
