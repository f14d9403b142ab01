// The game's look, drawn for real (GL through a hidden window or SDL's offscreen driver) and
// checked where the camera says things are.

#include "tests/engine/render/RenderFixture.h"
#include "tests/scenarios/render/TypicalView.h"
#include "tests/support/PrivateTempDir.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <algorithm>

using moodslope::scenarios::TypicalView;

namespace {

// Screen points count y from the bottom and image rows from the top, hence the flip. A point off
// the picture fails the test but execution goes on, because a function returning a value cannot
// use ASSERT; the clamp then keeps the read inside the image.
engine::Color PixelAt(const engine::Image& image, const engine::Camera& camera, engine::Vector3 world) {
    const engine::Vector3 screen = camera.WorldToScreenPoint(world);
    const int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < image.width && y < image.height) << "off screen: " << x << ", " << y;
    return image.GetPixel(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
}

// The weights add up to 1, so a grey of 0.5 gives 0.5 and limits can be read on the scale from 0
// to 1.
float Luma(const engine::Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

class GameLook : public moodslope::testing::RenderFixture {};

}  // namespace

// Takes one picture after ten frames and samples it through the view's own camera, so the checks
// follow the rider instead of fixed pixels.
TEST_F(GameLook, TypicalViewShowsSkyGroundAndRiderWhereTheCameraSays) {
    TypicalView view = TypicalView::Build();
    const testsupport::PrivateTempDir folder("moodslope-look");
    const std::string path = (folder / "typical_view.png").string();
    for (int i = 0; i < 10; ++i) runtime->Frame(1.0f / 60.0f);
    render->RequestScreenshot(path);
    runtime->Frame(1.0f / 60.0f);
    const engine::Image shot = engine::Image::Load(path);
    ASSERT_FALSE(shot.empty());

    const engine::Color sky = shot.GetPixel(shot.width / 2, 1);
    EXPECT_GT(sky.b, 0.75f);
    // The margin over red rules out a white or grey picture, which would pass the check on blue
    // alone.
    EXPECT_GT(sky.b, sky.r + 0.2f) << "the top of the picture is the sky";

    const engine::Vector3 rider = view.rider->transform().position();
    // The sample lies 2.5 units under the surface at the rider's x, inside the ground and not on
    // its outline.
    const engine::Color ground =
        PixelAt(shot, *view.camera, {rider.x, TypicalView::SurfaceAt(rider.x) - 2.5f, 0});
    EXPECT_LT(Luma(ground), 0.55f) << "below the rider is the ground body";
    // Measured against the sky of the same picture, so one flat colour over the whole image cannot
    // pass.
    EXPECT_LT(ground.b, sky.b - 0.25f);

    // A little below the ball's centre, clear of its band and eyes.
    const engine::Color ball = PixelAt(shot, *view.camera, rider + engine::Vector3(0.0f, -0.15f, 0.0f));
    EXPECT_GT(ball.r, 0.6f);
    EXPECT_GT(ball.r - ball.b, 0.2f) << "the rider's coral is where the camera puts it";

    // No frame has run since the screenshot, so these counts belong to the picture checked above.
    const auto& frame = render->lastFrame();
    EXPECT_LE(frame.drawCalls, 20u);
    EXPECT_GT(frame.culled, 0u) << "pieces outside the view are not drawn";
}
