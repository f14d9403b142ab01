// The game scene itself, loaded from its authored file, ridden for a few seconds and drawn
// for real: sky above the ground, the ground body below its outline, the rider where the
// camera says it is. Several seeds, so the checks hold for whatever hills a ride draws.

#include "tests/engine/render/RenderFixture.h"
#include "tests/support/PrivateTempDir.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "game/decoration/GroundDecoObjectController.h"
#include "game/flow/GameController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/RailAgent.h"
#include "game/ride/RideStatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

class GameScenePicture : public moodslope::testing::RenderFixture {};

/// The pixel at a world point, or none when the point is off the picture (with a pixel of
/// margin, so a sample never straddles the border) or, for samples of the world behind the
/// interface, in the top band where the ride's read-outs and pause button are drawn over it.
std::optional<engine::Color> PixelAt(const engine::Image& image, const engine::Camera& camera,
                                     engine::Vector3 world, bool behindInterface = true) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
    const int interfaceBand = behindInterface ? image.height * 3 / 10 : 1;
    if (x < 1 || y < interfaceBand || x >= image.width - 1 || y >= image.height - 1) return std::nullopt;
    return image.GetPixel(x, y);
}

float Brightest(const engine::Color& c) {
    return std::max({c.r, c.g, c.b});
}

/// Whether a tree, rock or plant covers world point p in the picture (it hides the sky there).
/// Compared on the screen: decoration on the far ground stands at another depth.
bool DecorationCovers(const engine::Camera& camera, const engine::Vector3& p) {
    const engine::Vector3 at = camera.WorldToScreenPoint(p);
    std::vector<GroundDecoObjectController*> decoration;
    engine::FindObjectsOfType(decoration);
    for (const GroundDecoObjectController* d : decoration)
        for (const engine::SpriteRenderer* sprite : d->sprites) {
            const engine::Bounds b = sprite->worldBounds();
            const engine::Vector3 lo = camera.WorldToScreenPoint(b.min());
            const engine::Vector3 hi = camera.WorldToScreenPoint(b.max());
            if (at.x >= std::min(lo.x, hi.x) && at.x <= std::max(lo.x, hi.x) &&
                at.y >= std::min(lo.y, hi.y) && at.y <= std::max(lo.y, hi.y))
                return true;
        }
    return false;
}

}  // namespace

TEST_F(GameScenePicture, RiddenSceneShowsSkyGroundAndRider) {
    testsupport::PrivateTempDir folder("moodslope-picture");
    ASSERT_TRUE(engine::SceneLoader::Install(runtime->scenes()));
    // 61 and 158 draw a first hill taller than the rider's authored place.
    for (const std::uint32_t seed : {1u, 7u, 42u, 61u, 158u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Random::InitState(seed);
        ASSERT_NE(runtime->scenes().LoadSceneNow(runtime->scenes().BuildIndexOf("game")), nullptr);
        for (int i = 0; i < 5; ++i) runtime->Frame(1.0f / 60.0f);
        GameController* game = GameController::instance();
        ASSERT_NE(game, nullptr);
        game->StartPlaying();
        for (int i = 0; i < 4 * 60; ++i) runtime->Frame(1.0f / 60.0f);

        const std::string path = (folder / ("game_scene_" + std::to_string(seed) + ".png")).string();
        render->RequestScreenshot(path);
        runtime->Frame(1.0f / 60.0f);
        const engine::Image shot = engine::Image::Load(path);
        ASSERT_FALSE(shot.empty());

        auto* camera = engine::FindObjectOfType<engine::Camera>();
        auto* rider = engine::FindObjectOfType<RailAgent>();
        auto* stats = engine::FindObjectOfType<RideStatistics>();
        GroundGeneratorController* ground = GroundController::MainGroundLayer();
        ASSERT_TRUE(camera && rider && stats && ground);
        EXPECT_GT(stats->totals.distance, 10.0) << "four seconds of riding carried the rider on";
        EXPECT_EQ(stats->totals.belowGroundSteps, 0);

        // Across the picture: well above the outline is the sky or the hazy far ground and hills
        // behind (all bluer than red), below it the ground body (dark, warm). Columns where the
        // outline is off the picture say nothing.
        const engine::Vector3 riderAt = rider->transform().position();
        int groundSamples = 0, skySamples = 0;
        for (float x = riderAt.x - 40.0f; x <= riderAt.x + 40.0f; x += 1.0f) {
            float outline = 0.0f;
            if (!ground->GetGroundHeight(x, outline)) continue;
            if (auto below = PixelAt(shot, *camera, {x, outline - 3.0f, 0})) {
                ++groundSamples;
                EXPECT_LT(Brightest(*below), 0.7f) << "below the outline at x " << x << " is the ground body";
            }
            // Clear of the rider's ball and of whatever stands on the ground there.
            if (std::abs(x - riderAt.x) < 2.0f || DecorationCovers(*camera, {x, outline + 3.0f, 0.0f}))
                continue;
            if (auto above = PixelAt(shot, *camera, {x, outline + 3.0f, 0})) {
                ++skySamples;
                EXPECT_GT(above->b, above->r + 0.03f)
                    << "above the outline at x " << x << " is the sky or the far distance";
                EXPECT_GT(Brightest(*above), 0.6f) << "above the outline at x " << x;
            }
        }
        EXPECT_GT(groundSamples, 5) << "the view shows the ground";
        EXPECT_GT(skySamples, 5) << "the view shows the sky";

        // Around the ball's centre, clear of its band and eyes: mostly coral. A blade of grass or
        // a spark may cross one of the points.
        int coral = 0, seen = 0;
        for (const engine::Vector3 offset :
             {engine::Vector3(0.0f, -0.15f, 0.0f), engine::Vector3(-0.15f, 0.0f, 0.0f),
              engine::Vector3(0.15f, 0.0f, 0.0f), engine::Vector3(0.0f, 0.15f, 0.0f)}) {
            const auto ball = PixelAt(shot, *camera, riderAt + offset, false);
            if (!ball) continue;
            ++seen;
            if (ball->r - ball->b > 0.2f) ++coral;
        }
        ASSERT_EQ(seen, 4) << "the camera keeps the rider in the picture";
        EXPECT_GE(coral, 2) << "the rider's coral is where the camera puts it";
    }
}
