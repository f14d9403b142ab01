#pragma once
// The world's figures under --stats-json "world": the biomes and regions the rider has been
// in, in order, the decoration in use and pooled, and the biome at the rider now.

#include "engine/core/Component.h"

#include <string>
#include <vector>

class Biome;
class Region;

class WorldStatistics final : public engine::Component {
public:
    std::vector<std::string> biomesVisited;
    std::vector<std::string> regionsVisited;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    const Biome* biome_ = nullptr;
    const Region* region_ = nullptr;
};
