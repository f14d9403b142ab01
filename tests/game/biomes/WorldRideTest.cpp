// The authored world on a headless ride: biomes and regions come and go, decoration stands on
// the ground it waited for and goes back to its pools behind the view.

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/RunStats.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/WorldStatistics.h"
#include "game/decoration/GroundDecoObjectController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/ground/GroundSegmentController.h"
#include "game/ground/meshes/GroundMeshesController.h"
#include "game/scenery/RangeHillside.h"
#include "game/world/IWorldView.h"
#include "game/world/WorldProgressionController.h"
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
    for (const auto& [screenWidth, screenHeight] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        SCOPED_TRACE(std::to_string(screenWidth) + "x" + std::to_string(screenHeight));
        HeadlessRide ride(5);
        engine::Screen::SetSize(screenWidth, screenHeight);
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
                // Nothing stands in the air in the picture: an object still waiting for its piece
                // (ahead of the ground, or left of where it began) and one whose piece has gone
                // are outside the view.
                IWorldView* view = WorldProgressionController::instance()->view<IWorldView>();
                ASSERT_NE(view, nullptr);
                if (!d->isSetOnGround) {
                    ++waiting;
                    EXPECT_FALSE(covered) << "an object over existing ground has snapped (x " << p.x << ")";
                    EXPECT_TRUE(p.x < view->Left(p.z) || p.x > view->Right(p.z))
                        << "an object waiting for its piece is in the picture (x " << p.x << ")";
                    continue;
                }
                if (!covered) {
                    EXPECT_LT(p.x, view->Left(p.z)) << "an object without its piece is in the picture";
                    continue;
                }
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
    engine::Screen::SetSize(1280, 720);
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

namespace {

/// Whether world point (x, y) lies inside the body of one of `layer`'s pieces: under its
/// outline and above the body's lower edge, which runs `depth` below the piece's two ends.
bool InsideBody(const GroundGeneratorController& layer, float x, float y) {
    const GroundSegmentController* piece = layer.GetGroundSegment(x);
    if (!piece) return false;
    const int i = piece->GetGroundIndex(x);
    if (i < 0) return false;
    if (y > piece->GetGroundHeight(x, i)) return false;
    const auto* meshes = piece->GetComponentInChildren<GroundMeshesController>(true);
    const float depth = meshes ? meshes->depth : 0.0f;
    const engine::Vector2 start = piece->start();
    const float t = piece->width > 0.0f ? (x - start.x) / piece->width : 0.0f;
    return y >= start.y + t * piece->deltaHeight - depth;
}

struct Coverage {
    int columns = 0;
    int skyUnderGround = 0;  // a column shows sky below ground drawn higher up
    int skyAtBottom = 0;     // the bottom of the picture shows neither ground nor far hillside
};

/// Looks along a grid of the camera's rays. In every column the ground, near or far, runs
/// from the bottom of the picture up to its highest outline without sky in between; where the
/// ground leaves the bottom of the picture (a valley falling away below it), the far range's
/// hillside below the range's lower edge (`rangeEdge`) shows, never the sky.
void Survey(Coverage& c, const std::vector<const GroundGeneratorController*>& layers,
            const engine::Vector3& rangeEdge) {
    const auto* camera = engine::FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 eye = camera->transform().position();
    const float tan = std::tan(camera->fieldOfView * 0.5f * engine::kDeg2Rad);
    const float aspect = engine::Screen::aspect();
    constexpr int kColumns = 32, kRows = 48;
    for (int col = 0; col < kColumns; ++col) {
        ++c.columns;
        const float sx = -1.0f + 2.0f * (static_cast<float>(col) + 0.5f) / kColumns;
        bool sky = false;
        for (int row = 0; row < kRows; ++row) {
            const float sy = -1.0f + 2.0f * (static_cast<float>(row) + 0.5f) / kRows;
            const auto along = [&](float z) {
                const float d = z - eye.z;
                return engine::Vector2(eye.x + d * sx * tan * aspect, eye.y + d * sy * tan);
            };
            bool ground = false;
            for (const GroundGeneratorController* layer : layers) {
                const engine::Vector2 p = along(layer->transform().position().z);
                ground = ground || InsideBody(*layer, p.x, p.y);
            }
            if (row == 0 && !ground && along(rangeEdge.z).y > rangeEdge.y) ++c.skyAtBottom;
            if (ground && sky) {
                ++c.skyUnderGround;
                break;
            }
            sky = sky || !ground;
        }
    }
}

}  // namespace

// Whatever the zoom and the window's shape, the ground's bodies reach down past the bottom of
// the picture (no sky under a hill, no lower edge of a far hill hanging in the picture) and
// the bottom of the picture is ground or the far range's hillside, never the sky. The sky
// paints that hillside from the range's lower edge down, seen along the camera's rays.
TEST(WorldRideTest, NoSkyShowsUnderTheGroundInAnyWindowShape) {
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        for (const std::uint32_t seed : {3u, 7u, 42u, 500u}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", seed " +
                         std::to_string(seed));
            HeadlessRide ride(seed);
            // After the ride's runtime has started, which puts the screen back to its default.
            engine::Screen::SetSize(width, height);
            std::vector<GroundGeneratorController*> found;
            engine::FindObjectsOfType(found);
            const std::vector<const GroundGeneratorController*> layers(found.begin(), found.end());
            ASSERT_EQ(layers.size(), 2u) << "the rider's ground and the far ground";
            const auto* hillside = engine::FindObjectOfType<RangeHillside>();
            ASSERT_TRUE(hillside && hillside->skyMaterial) << "the far range stands on a hillside";
            const auto* camera = engine::FindObjectOfType<engine::Camera>();
            ASSERT_NE(camera, nullptr);
            std::vector<engine::Renderer*> renderers;
            engine::FindObjectsOfType(renderers);
            const engine::Renderer* sky = nullptr;
            for (const engine::Renderer* renderer : renderers)
                if (renderer->sharedMaterial == hillside->skyMaterial) sky = renderer;
            ASSERT_NE(sky, nullptr);
            Coverage c;
            for (int step = 0; step < 180 * 4; ++step) {
                ride.Ride(0.25);
                const engine::Vector3 edge = hillside->transform().position();
                Survey(c, layers, edge);
                // The sky's hillside line is the range's edge (and its overlap) seen from here.
                ASSERT_NEAR(
                    hillside->skyMaterial->GetFloat("_HillsideY"),
                    RangeHillside::SameRayHeight(camera->transform().position(), edge.y + hillside->overlap,
                                                 edge.z, sky->transform().position().z),
                    0.01f)
                    << "step " << step;
            }
            EXPECT_EQ(c.skyUnderGround, 0) << "of " << c.columns << " columns looked along";
            EXPECT_EQ(c.skyAtBottom, 0) << "of " << c.columns << " columns looked along";
        }
    }
    engine::Screen::SetSize(1280, 720);
}
