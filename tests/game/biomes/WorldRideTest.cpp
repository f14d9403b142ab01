// The authored world on a headless ride: biomes and regions come and go, decoration stands on
// the ground it waited for and goes back to its pools behind the view.

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/RunStats.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/WorldStatistics.h"
#include "game/decoration/GroundDecoObjectController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "tests/scenarios/ride/HeadlessRide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

using moodslope::scenarios::HeadlessRide;

TEST(WorldRideTest, ARideVisitsSeveralBiomesAndBothRegions) {
    for (const std::uint32_t seed : {3u, 11u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HeadlessRide ride(seed);
        ride.Ride(300.0);
        const auto* stats = engine::FindObjectOfType<WorldStatistics>();
        ASSERT_NE(stats, nullptr);
        const auto& biomes = stats->biomesVisited;
        EXPECT_GE(biomes.size(), 5u);
        EXPECT_GE(std::set<std::string>(biomes.begin(), biomes.end()).size(), 3u);
        for (std::size_t i = 1; i < biomes.size(); ++i) EXPECT_NE(biomes[i], biomes[i - 1]) << "entry " << i;
        EXPECT_GE(std::set<std::string>(stats->regionsVisited.begin(), stats->regionsVisited.end()).size(),
                  2u);
        EXPECT_EQ(ride.Figures().ride.belowGroundSteps, 0);

        const nlohmann::ordered_json world = engine::RunStats::Collect()["world"];
        EXPECT_EQ(world["biomesVisited"].size(), biomes.size());
        EXPECT_EQ(world["biome"], biomes.back());
        EXPECT_GT(world["decoration"]["active"].get<int>(), 0);
        EXPECT_GT(world["decoration"]["pooled"].get<int>(), 0)
            << "objects behind the view went back to their pools";
    }
}

TEST(WorldRideTest, DecorationStandsOnTheGroundOnceItsPieceExists) {
    HeadlessRide ride(5);
    ASSERT_NE(GroundController::MainGroundLayer(), nullptr);
    int checked = 0, waiting = 0, mostActive = 0, checkedFar = 0;
    for (int second = 0; second < 120; ++second) {
        ride.Ride(1.0);
        std::vector<GroundDecoObjectController*> decoration;
        engine::FindObjectsOfType(decoration);
        mostActive = std::max(mostActive, static_cast<int>(decoration.size()));
        for (const GroundDecoObjectController* d : decoration) {
            // Each stands on its own layer: the rider's, or the far one behind it.
            const GroundGeneratorController* ground = d->ground.Get();
            ASSERT_NE(ground, nullptr);
            const engine::Vector3 p = d->transform().position();
            float height = 0.0f;
            const bool covered = ground->GetGroundHeight(p.x, height);
            if (!d->isSetOnGround) {
                ++waiting;
                EXPECT_FALSE(covered) << "an object over existing ground has snapped (x " << p.x << ")";
                continue;
            }
            if (!covered) continue;  // its piece has since been returned behind the view
            ++checked;
            checkedFar += ground != GroundController::MainGroundLayer();
            EXPECT_NEAR(p.y, height, 0.02f) << "x " << p.x;
            EXPECT_NEAR(p.z, ground->transform().position().z, 1e-3f) << "at its layer's depth";
        }
    }
    EXPECT_GT(checked, 1000);
    EXPECT_GT(checkedFar, 100) << "the far ground carries decoration too";
    // The spacing runs ahead of the ground's own margin, so some always wait for their piece.
    EXPECT_GT(waiting, 0);
    EXPECT_LT(mostActive, 400) << "objects behind the view leave";
}

// Ten minutes of the scripted player meet every biome the content authors and both regions,
// and the rider carries coats from the volumes laid out with them.
TEST(WorldRideTest, TenMinutesPassEveryAuthoredBiomeAndBothRegions) {
    std::set<std::string> authored;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Assets::root() / "data" / "biomes"))
        if (entry.path().extension() == ".json") authored.insert(entry.path().stem().string());
    ASSERT_GE(authored.size(), 4u);
    for (const std::uint32_t seed : {2u, 17u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HeadlessRide ride(seed);
        ride.Ride(600.0);
        const nlohmann::ordered_json world = engine::RunStats::Collect()["world"];
        std::set<std::string> biomes, regions;
        for (const auto& name : world["biomesVisited"]) biomes.insert(name.get<std::string>());
        for (const auto& name : world["regionsVisited"]) regions.insert(name.get<std::string>());
        EXPECT_EQ(biomes, authored);
        EXPECT_EQ(regions.size(), 2u);
        EXPECT_GT(engine::RunStats::Collect()["play"]["coats"].get<int>(), 0);
        EXPECT_EQ(ride.Figures().ride.belowGroundSteps, 0);
    }
}
