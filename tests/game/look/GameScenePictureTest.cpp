// The game scene itself, loaded from its authored file, ridden for a few seconds and drawn
// for real: sky at the top, ground below the rider, the rider where the camera says it is.

#include "tests/engine/render/RenderFixture.h"

#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "game/flow/GameController.h"
#include "game/ground/GroundController.h"
#include "game/ground/GroundGeneratorController.h"
#include "game/player/RailAgent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class GameScenePicture : public moodslope::testing::RenderFixture {};

engine::Color PixelAt(const engine::Image& image, const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height) << "off screen: " << x << ", " << y;
    return image.GetPixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
}

}  // namespace

TEST_F(GameScenePicture, RiddenSceneShowsSkyGroundAndRider) {
    ASSERT_TRUE(engine::SceneLoader::Install(runtime->scenes()));
    ASSERT_NE(runtime->scenes().LoadSceneNow(runtime->scenes().BuildIndexOf("game")), nullptr);
    for (int i = 0; i < 5; ++i) runtime->Frame(1.0f / 60.0f);
    GameController* game = GameController::instance();
    ASSERT_NE(game, nullptr);
    game->StartPlaying();
    for (int i = 0; i < 4 * 60; ++i) runtime->Frame(1.0f / 60.0f);

    const std::string path = ::testing::TempDir() + "/game_scene.png";
    render->RequestScreenshot(path);
    runtime->Frame(1.0f / 60.0f);
    const engine::Image shot = engine::Image::Load(path);
    ASSERT_FALSE(shot.empty());

    const engine::Color sky = shot.GetPixel(shot.width / 2, 1);
    EXPECT_GT(sky.b, sky.r + 0.2f) << "the top of the picture is the sky";

    auto* camera = engine::FindObjectOfType<engine::Camera>();
    auto* rider = engine::FindObjectOfType<RailAgent>();
    GroundGeneratorController* ground = GroundController::MainGroundLayer();
    ASSERT_TRUE(camera && rider && ground);
    const engine::Vector3 riderAt = rider->transform().position();
    EXPECT_GT(riderAt.x, 10.0f) << "four seconds of riding carried the rider on";

    const engine::Color below =
        PixelAt(shot, *camera, {riderAt.x, ground->GetGroundLevel(riderAt.x) - 2.5f, 0});
    EXPECT_LT(below.b, sky.b - 0.2f) << "below the rider is the ground body, not sky";

    const engine::Color ball = PixelAt(shot, *camera, riderAt + engine::Vector3(0.0f, -0.15f, 0.0f));
    EXPECT_GT(ball.r - ball.b, 0.2f) << "the rider's coral is where the camera puts it";
}
