// The weather as a player sees it, drawn for real from the game scene: the same place in calm
// and in full weather for every biome, and a new weather target showing within three seconds.
// MOODSLOPE_LOOK_DIR keeps the pictures in that folder for looking at them.

#include "tests/engine/render/RenderFixture.h"
#include "tests/scenarios/ride/HeadlessRide.h"
#include "tests/support/PrivateTempDir.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "game/biomes/Biome.h"
#include "game/biomes/BiomeController.h"
#include "game/biomes/RuntimeBiome.h"
#include "game/player/PlayerCharacterController.h"
#include "game/weather/WeatherController.h"
#include "game/world/WorldProgressionController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

using moodslope::scenarios::HeadlessRide;

namespace {

constexpr float kFrame = 1.0f / 20.0f;

/// What the picture looks like below the interface's read-outs (the top 30 %).
struct Look {
    double luma = 0.0;
    /// Share of pixels that stand out brighter than everything around them, like snowflakes.
    double flakes = 0.0;
};

float Luma(const engine::Color& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

Look LookOf(const engine::Image& image) {
    Look look;
    long n = 0;
    for (int y = image.height * 3 / 10; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x, ++n) {
            const float here = Luma(image.GetPixel(x, y));
            look.luma += here;
            if (x < 2 || y < 2 || x + 2 >= image.width || y + 2 >= image.height) continue;
            const float around = std::max({Luma(image.GetPixel(x - 2, y)), Luma(image.GetPixel(x + 2, y)),
                                           Luma(image.GetPixel(x, y - 2)), Luma(image.GetPixel(x, y + 2))});
            look.flakes += here > around + 0.06f ? 1.0 : 0.0;
        }
    if (n > 0) {
        look.luma /= static_cast<double>(n);
        look.flakes /= static_cast<double>(n);
    }
    return look;
}

double MeanDifference(const engine::Image& a, const engine::Image& b) {
    double sum = 0.0;
    long n = 0;
    for (int y = a.height * 3 / 10; y < a.height && y < b.height; ++y)
        for (int x = 0; x < a.width && x < b.width; ++x, ++n) {
            const engine::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            sum += (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b)) / 3.0;
        }
    return n ? sum / static_cast<double>(n) : 0.0;
}

/// A ride of the game scene with a real window to draw into. The camera only draws for the
/// pictures: in between the ride runs at the speed of a headless one.
class DrawnRide {
public:
    explicit DrawnRide(std::uint32_t seed) {
        window_ = moodslope::testing::OpenHiddenWindow(640, 360);
        if (!window_) return;
        ride_ = std::make_unique<HeadlessRide>(seed, kFrame);
        render_ = &ride_->runtime().System<engine::RenderSystem>();
        if (!render_->Start(*window_)) return;
        camera_ = engine::FindObjectOfType<engine::Camera>();
        if (camera_) camera_->SetEnabled(false);
        if (const char* keep = std::getenv("MOODSLOPE_LOOK_DIR")) {
            folder_ = keep;
            std::filesystem::create_directories(folder_);
        } else {
            folder_ = temp_.path();
        }
    }
    bool ready() const { return ride_ && render_ && render_->started() && camera_; }
    HeadlessRide& ride() { return *ride_; }

    /// The picture of this moment: one physics step on (what follows the view catches up with
    /// the weather), then a frame of a ten-thousandth of a second, drawn.
    engine::Image Picture(const std::string& name) {
        const std::string path = (folder_ / (name + ".png")).string();
        camera_->SetEnabled(true);
        // The overlay follows the view, which moves with the physics step: one step's frame.
        ride_->runtime().Frame(engine::Time::fixedDeltaTime());
        render_->RequestScreenshot(path);
        ride_->runtime().Frame(1e-4f);
        camera_->SetEnabled(false);
        return engine::Image::Load(path);
    }

private:
    testsupport::PrivateTempDir temp_{"moodslope-weather-look"};
    std::filesystem::path folder_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<HeadlessRide> ride_;
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

float RiderX() {
    return WorldProgressionController::instance()->player()->transform().position().x;
}

}  // namespace

// At one place in each biome: calm, then the same frame with the weather at its fullest. The
// storm darkens the light, draws falling snow over everything and greys the air.
TEST(WeatherLook, EveryBiomeInCalmAndInFullWeatherAtTheSamePlace) {
    DrawnRide drawn(4);
    ASSERT_TRUE(drawn.ready()) << "no GL window could be opened";
    auto* weather = WeatherController::instance();
    ASSERT_NE(weather, nullptr);
    weather->SetIntensityNow(0.0f);
    std::set<std::string> pictured;
    for (int step = 0; step < 400 && pictured.size() < 4; ++step) {
        drawn.ride().Ride(0.5);
        const RuntimeBiome* here = BiomeController::instance()->CurrentBiome();
        if (!here || !here->biome || here->atmosphereBlend < 0.999f) continue;
        const std::string name = here->biome->name();
        // Well inside it: a few seconds after crossing over.
        if (pictured.count(name) || here->CalculateBlend(RiderX() - 60.0f) < 0.999f) continue;
        pictured.insert(name);
        SCOPED_TRACE(name);
        const float x = RiderX();
        const engine::Image calm = drawn.Picture(name + "_weather0");
        weather->SetIntensityNow(1.0f);
        const engine::Image storm = drawn.Picture(name + "_weather1");
        ASSERT_FALSE(calm.empty() || storm.empty());
        EXPECT_NEAR(RiderX(), x, 1.5f) << "the two pictures are of one place, two physics steps apart";
        const Look a = LookOf(calm), b = LookOf(storm);
        const double difference = MeanDifference(calm, storm);
        std::printf("%-11s calm: light %.3f flakes %.4f | storm: light %.3f flakes %.4f | difference %.3f\n",
                    name.c_str(), a.luma, a.flakes, b.luma, b.flakes, difference);
        EXPECT_LT(b.luma, a.luma * 0.85) << "the storm's light is dimmer";
        EXPECT_GT(b.flakes, 3.0 * a.flakes + 0.01) << "snow falls over the picture";
        EXPECT_GT(difference, 0.06) << "the weather changes the whole picture";
        weather->SetIntensityNow(0.0f);
    }
    EXPECT_EQ(pictured.size(), 4u) << "the ride passed through every biome";
}

// A new target from the player's face shows in the picture within three seconds: the same
// seed ridden twice from one calm or stormy start, once keeping its weather and once with the
// target changed at the same moment; three seconds later the two pictures are of nearly one
// place (the weather's top speed lets them drift a few units apart) and plainly differ.
TEST(WeatherLook, ANewWeatherTargetShowsWithinThreeSeconds) {
    struct Case {
        float from, to;
    };
    for (const Case c : {Case{0.0f, 1.0f}, Case{1.0f, 0.0f}, Case{0.2f, 0.7f}}) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        engine::Image kept, changed;
        float x[2] = {};
        for (int run = 0; run < 2; ++run) {
            DrawnRide drawn(6);
            ASSERT_TRUE(drawn.ready()) << "no GL window could be opened";
            auto* weather = WeatherController::instance();
            weather->SetIntensityNow(c.from);
            drawn.ride().Ride(8.0);
            if (run == 1) weather->target = c.to;
            drawn.ride().Ride(3.0);
            x[run] = RiderX();
            (run == 0 ? kept : changed) = drawn.Picture(run == 0 ? "target_kept" : "target_changed");
            if (run == 1)
                std::printf("%.1f -> %.1f: intensity %.2f after 3 s\n", c.from, c.to, weather->intensity());
        }
        ASSERT_FALSE(kept.empty() || changed.empty());
        EXPECT_NEAR(x[0], x[1], 10.0f) << "both pictures are of nearly one place";
        const Look k = LookOf(kept), n = LookOf(changed);
        std::printf("  kept: light %.3f flakes %.4f | changed: light %.3f flakes %.4f | difference %.3f\n",
                    k.luma, k.flakes, n.luma, n.flakes, MeanDifference(kept, changed));
        if (c.to > c.from) {
            EXPECT_LT(n.luma, k.luma * 0.9) << "the rougher weather is plainly darker";
            EXPECT_GT(n.flakes, 2.0 * k.flakes + 0.005) << "and snows more";
        } else {
            EXPECT_GT(n.luma, k.luma * 1.1) << "the calmer weather is plainly lighter";
            EXPECT_LT(n.flakes, 0.5 * k.flakes) << "and snows less";
        }
    }
}
