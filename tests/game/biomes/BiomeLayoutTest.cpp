// Biomes laid out along x: their blend zones, the weighted draw of the next biome, regions
// that last a number of biomes, and recentering.

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/biomes/Biome.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/BiomeRegionController.h"
#include "game/biomes/Region.h"
#include "tests/modules/TempAssetsFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<Biome> MakeBiome(const std::string& name, float length, float blendLength,
                                 float chance = 1.0f, float sameBiomeChance = 1.0f) {
    auto biome = std::make_unique<Biome>();
    biome->SetName(name);
    biome->length.SetConstant(length);
    biome->blendLength = blendLength;
    biome->chance = chance;
    biome->sameBiomeChance = sameBiomeChance;
    return biome;
}

class BiomeLayoutTest : public ::testing::Test {
protected:
    /// A controller with these candidates, set up and laid out once (no view: the edges sit at
    /// biomeStartX, so generateDistance alone says how far ahead biomes are laid out).
    BiomeController& Controller(std::vector<Biome*> candidates, float ahead, Region* a = nullptr,
                                Region* b = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("biomes");
        object->SetActive(false);
        BiomeController* controller = object->AddComponent<BiomeController>();
        controller->biomes = std::move(candidates);
        controller->generateDistance = ahead;
        controller->removeDistance = 1e9f;  // keep everything for inspection
        if (a && b) {
            auto* regions = object->AddComponent<BiomeRegionController>();
            regions->regions = {a, b};
            regions->startingRegions = {a};
        }
        object->SetActive(true);
        return *controller;
    }

    std::vector<std::string> Names(const BiomeController& controller) {
        std::vector<std::string> names;
        for (const Biome* biome : controller.biomesLaidOut) names.push_back(biome->name());
        return names;
    }

    engine::Runtime runtime;
};

}  // namespace

TEST_F(BiomeLayoutTest, ConsecutiveBiomesCrossOverLinearlyInTheirBlendZone) {
    auto first = MakeBiome("first", 100.0f, 10.0f);
    auto second = MakeBiome("second", 100.0f, 20.0f);
    BiomeController& controller = Controller({first.get()}, 50.0f);
    ASSERT_EQ(controller.activeBiomes.size(), 1u);
    controller.AddBiome(*second);
    const RuntimeBiome& a = *controller.activeBiomes[0];
    const RuntimeBiome& b = *controller.activeBiomes[1];
    EXPECT_FLOAT_EQ(b.start, 100.0f);
    EXPECT_FLOAT_EQ(b.blendStart, 15.0f);
    EXPECT_FLOAT_EQ(a.blendEnd, 15.0f);

    struct Case {
        float x, first, second;
    };
    const Case cases[] = {
        {-5.0f, 0.0f, 0.0f},  {0.0f, 0.0f, 0.0f},      {0.01f, 1.0f, 0.0f},  {50.0f, 1.0f, 0.0f},
        {100.0f, 1.0f, 0.0f}, {103.75f, 0.75f, 0.25f}, {107.5f, 0.5f, 0.5f}, {115.0f, 0.0f, 1.0f},
        {215.0f, 0.0f, 1.0f}, {300.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        EXPECT_NEAR(a.CalculateBlend(c.x), c.first, 1e-5f);
        // Without a successor yet, the last biome's weight ends with its stretch.
        EXPECT_NEAR(b.CalculateBlend(c.x), c.x >= 215.0f ? 0.0f : c.second, 1e-5f);
    }
    for (float x = 100.0f; x <= 115.0f; x += 0.5f)
        EXPECT_NEAR(a.CalculateBlend(x) + b.CalculateBlend(x), 1.0f, 1e-5f) << "x " << x;
}

TEST_F(BiomeLayoutTest, RecenteringMovesEveryBoundaryAndTheGenerationEdge) {
    auto meadow = MakeBiome("meadow", 60.0f, 10.0f);
    BiomeController& controller = Controller({meadow.get()}, 400.0f);
    ASSERT_GE(controller.activeBiomes.size(), 3u);
    std::vector<float> before;
    for (float x = -20.0f; x < 400.0f; x += 7.0f)
        for (const auto& biome : controller.activeBiomes) before.push_back(biome->CalculateBlend(x));
    const float edge = controller.lastGenerationX;
    controller.Recenter({-1000.0f, 30.0f});
    EXPECT_FLOAT_EQ(controller.lastGenerationX, edge - 1000.0f);
    std::size_t i = 0;
    for (float x = -20.0f; x < 400.0f; x += 7.0f)
        for (const auto& biome : controller.activeBiomes)
            EXPECT_FLOAT_EQ(biome->CalculateBlend(x - 1000.0f), before[i++]);
}

TEST_F(BiomeLayoutTest, TheNextBiomeIsDrawnByWeightTimesTheSameBiomeChance) {
    struct Case {
        const char* what;
        float sameA, sameB, chanceB;
        // Of the biomes after the first: share of "b", and whether a biome may follow itself.
        float shareB;
        bool repeats;
    };
    const Case cases[] = {
        {"never the same twice", 0.0f, 0.0f, 1.0f, 0.5f, false},
        {"repeats by plain chance", 1.0f, 1.0f, 3.0f, 0.75f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = MakeBiome("a", 10.0f, 2.0f, 1.0f, c.sameA);
        auto b = MakeBiome("b", 10.0f, 2.0f, c.chanceB, c.sameB);
        BiomeController& controller = Controller({a.get(), b.get()}, 40000.0f);
        const std::vector<std::string> names = Names(controller);
        ASSERT_GT(names.size(), 3000u);
        int countB = 0, repeats = 0;
        for (std::size_t i = 1; i < names.size(); ++i) {
            countB += names[i] == "b";
            repeats += names[i] == names[i - 1];
        }
        EXPECT_NEAR(static_cast<float>(countB) / static_cast<float>(names.size() - 1), c.shareB, 0.04f);
        if (c.repeats)
            EXPECT_GT(repeats, 0);
        else
            EXPECT_EQ(repeats, 0);
    }
}

TEST_F(BiomeLayoutTest, CandidatesWithoutWeightOrLengthStillLayOutAFiniteRide) {
    // No positive weight anywhere, and lengths of nothing or less: the draw falls back to an
    // even pick and every stretch lasts at least a unit, so the layout ends.
    auto none = MakeBiome("none", 0.0f, 50.0f, 0.0f);
    auto negative = MakeBiome("negative", -20.0f, 50.0f, 0.0f);
    testsupport::LogCapture log;
    BiomeController& controller = Controller({none.get(), negative.get()}, 200.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::warning, "no biome has a positive weight"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::warning, "is longer than a stretch beside it"), 1);
    const auto& biomes = controller.activeBiomes;
    ASSERT_GT(biomes.size(), 50u);
    EXPECT_LT(biomes.size(), 400u);
    for (std::size_t i = 1; i < biomes.size(); ++i) {
        EXPECT_GE(biomes[i]->length, 1.0f);
        // A zone longer than the stretch beside it is cut to that stretch.
        EXPECT_LE(biomes[i]->blendStart, biomes[i - 1]->length);
        EXPECT_FLOAT_EQ(biomes[i]->start, biomes[i - 1]->FullEnd());
    }
}

TEST_F(BiomeLayoutTest, ARegionOfOneBiomeHandsTheNextBiomeToAnotherRegion) {
    auto a = MakeBiome("a", 30.0f, 5.0f);
    auto b = MakeBiome("b", 30.0f, 5.0f);
    Region one, two;
    one.SetName("one");
    two.SetName("two");
    one.biomes = {a.get()};
    two.biomes = {b.get()};
    one.biomeCount.SetConstant(1);
    two.biomeCount.SetConstant(2);
    BiomeController& controller = Controller({}, 300.0f, &one, &two);
    const std::vector<std::string> names = Names(controller);
    ASSERT_GE(names.size(), 7u);
    // "one" lasts one biome, "two" two, and a region never follows itself.
    const std::vector<std::string> expected = {"a", "b", "b", "a", "b", "b", "a"};
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7), expected);
    for (const auto& biome : controller.activeBiomes)
        EXPECT_EQ(biome->region, biome->biome == a.get() ? &one : &two)
            << "each occurrence remembers its region";
}

// Authored mistakes, each in a file of its own: the warning names the file and what is wrong,
// and the layout still goes on to the edge it was asked for (no stall, no endless loop).
TEST_F(BiomeLayoutTest, BadWorldDataIsNamedAndStillLaysOutAFiniteRide) {
    struct Case {
        const char* what;
        std::string biome;   // the biome document's fields
        std::string region;  // the second region's fields ("" for a plain one)
        std::string expected;
    };
    const std::string deco =
        R"("groundLayers": [{"groundLayer": {"constant": 0}, "decoLayers": ["data/decoration/empty"]}])";
    const Case cases[] = {
        {"no region with a positive chance",
         R"("chance": 1, "length": {"useConstant": true, "constant": {"constant": 30}})", R"("chance": 0)",
         "no region has a positive chance ('data/regions/one'"},
        {"no biome with a positive chance",
         R"("chance": 0, "length": {"useConstant": true, "constant": {"constant": 30}})", "",
         "Region 'data/regions/two': no biome with a positive chance"},
        {"a biome of no length",
         R"("chance": 1, "length": {"useConstant": true, "constant": {"constant": 0}})", "",
         "Biome 'data/biomes/bad': length must be above 0"},
        {"a biome of negative length",
         R"("chance": 1, "length": {"useConstant": true, "constant": {"constant": -5}})", "",
         "Biome 'data/biomes/bad': length must be above 0"},
        {"a blend zone longer than its biome",
         R"("chance": 1, "blendLength": 400, "length": {"useConstant": true, "constant": {"constant": 30}})",
         "", "is longer than a stretch beside it"},
        {"a decoration layer without templates",
         R"("chance": 1, "length": {"useConstant": true, "constant": {"constant": 30}}, )" + deco, "",
         "GroundDecoLayer 'data/decoration/empty': no options"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        moduletests::TempAssetsFolder assets;
        assets.Write("data/biomes/bad.json", R"({"type": "Biome", )" + c.biome + "}");
        assets.Write("data/decoration/empty.json", R"({"type": "GroundDecoLayer", "options": []})");
        assets.Write("data/regions/one.json",
                     R"({"type": "Region", "chance": 0, "biomes": ["data/biomes/bad"]})");
        assets.Write("data/regions/two.json", R"({"type": "Region", "biomes": ["data/biomes/bad"])" +
                                                  (c.region.empty() ? std::string() : ", " + c.region) + "}");
        testsupport::LogCapture log;
        auto* one = engine::Assets::Load<Region>("data/regions/one");
        auto* two = engine::Assets::Load<Region>("data/regions/two");
        ASSERT_TRUE(one && two);
        BiomeController& controller = Controller({}, 3000.0f, one, two);
        EXPECT_GE(log.Count(engine::LogLevel::warning, c.expected), 1) << "the warning names what is wrong";
        ASSERT_GT(controller.activeBiomes.size(), 10u);
        EXPECT_LT(controller.activeBiomes.size(), 4000u);
        EXPECT_GE(controller.activeBiomes.back()->FullEnd(), 3000.0f) << "laid out to the edge";
        // Gone before its assets are: the next case loads its own.
        runtime.DestroyNow(controller.gameObject());
    }
}
