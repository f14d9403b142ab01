// A heavy landing as a player sees it: the real game in a window replays a recorded ride, and
// the picture of the frame the landing's flash first shows is compared with the frame before
// it (the flash) and with the same frame under a stored shake intensity of 0 (the shake).

#include "engine/render/Image.h"
#include "tests/app/GameProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

using namespace gameprocess;

namespace {

double MeanLevel(const engine::Image& image) {
    double sum = 0.0;
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        sum += (image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2]) / 3.0;
    return sum / (static_cast<double>(image.pixels.size()) / 4.0);
}

double MeanDifference(const engine::Image& a, const engine::Image& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        sum += std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size());
}

class ScreenFeel : public GameProcess {
protected:
    // A windowed replay of the recording with the stored settings `settings`.
    Finished Replay(const std::string& settings, std::vector<std::string> more) {
        const fs::path file = dir_ / ("settings-" + std::to_string(++runs_) + ".json");
        std::ofstream(file) << settings;
        std::vector<std::string> args = {"--replay",   (dir_ / "run.rec").string(),
                                         "--settings", file.string(),
                                         "--camera",   "none",
                                         "--window",   "640x360"};
        args.insert(args.end(), more.begin(), more.end());
        return RunGame(args, 0, {}, std::chrono::seconds(120));
    }
    int runs_ = 0;
};

}  // namespace

TEST_F(ScreenFeel, AHeavyLandingFlashesAndShakesTheView) {
    const Finished recorded = RunGame(
        Headless({"--autoplay", "--seconds", "25", "--seed", "3", "--record", (dir_ / "run.rec").string()}));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

    const std::string shaken = (dir_ / "shaken.png").string();
    const Finished flash = Replay("{}", {"--screenshot", shaken, "--screenshot-on-flash=2"});
    ASSERT_EQ(flash.exitCode, 0) << flash.output;
    std::smatch at;
    ASSERT_TRUE(std::regex_search(flash.output, at, std::regex(R"(Flash 2 shows at ([0-9.]+) s)")))
        << flash.output;
    const int frame = static_cast<int>(std::lround(std::stod(at[1].str()) * 60.0));
    ASSERT_GT(frame, 60) << "a landing of the ride, not the first drop";

    // The frame before, cut short by --seconds (half a frame of slack either way).
    const std::string before = (dir_ / "before.png").string();
    const Finished cut =
        Replay("{}", {"--screenshot", before, "--seconds", std::to_string((frame - 1.5) / 60.0)});
    ASSERT_EQ(cut.exitCode, 0) << cut.output;
    EXPECT_NE(cut.output.find("Ran " + std::to_string(frame - 1) + " frames"), std::string::npos)
        << cut.output;

    // The same flash with the shake switched off by the stored global intensity (the empty key).
    const std::string still = (dir_ / "still.png").string();
    const Finished calm = Replay(R"({"": 0})", {"--screenshot", still, "--screenshot-on-flash=2"});
    ASSERT_EQ(calm.exitCode, 0) << calm.output;
    EXPECT_NE(calm.output.find("Flash 2 shows at " + at[1].str() + " s"), std::string::npos) << calm.output;

    const engine::Image shakenImage = engine::Image::Load(shaken);
    const engine::Image beforeImage = engine::Image::Load(before);
    const engine::Image stillImage = engine::Image::Load(still);
    ASSERT_FALSE(shakenImage.empty() || beforeImage.empty() || stillImage.empty());
    EXPECT_GT(MeanLevel(shakenImage), MeanLevel(beforeImage) + 8.0) << "the flash washes the picture white";
    EXPECT_NEAR(MeanLevel(stillImage), MeanLevel(shakenImage), 3.0) << "the flash is the same without shake";
    // Two renders of one replayed frame are identical, so any shake shows as a difference; how
    // much depends on how busy the picture under the flash is (a hazy far range moves less).
    EXPECT_GT(MeanDifference(shakenImage, stillImage), 1.0) << "the shaken view has moved";
}
