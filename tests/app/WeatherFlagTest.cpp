// --weather holds the weather where a player (or a check) wants to look at it, and the stats
// say what was shown at the end.

#include "tests/app/GameProcess.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace gameprocess;

namespace {

TEST_F(GameProcess, AHeldWeatherIsShownFromTheStartAndReportedAtTheEnd) {
    struct Case {
        const char* weather;
        float intensity;
        bool snowing;
    };
    for (const Case c : {Case{"0", 0.0f, false}, Case{"1", 1.0f, true}}) {
        // Each run writes its own stats file, weather0.json or weather1.json, so a run that wrote
        // nothing cannot pass on the other's figures.
        const fs::path stats = dir_ / (std::string("weather") + c.weather + ".json");
        const Finished run = RunGame(Headless({"--autoplay", "--seconds", "3", "--seed", "5", "--weather",
                                               c.weather, "--stats-json", stats.string()}));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const nlohmann::json weather = nlohmann::json::parse(std::ifstream(stats))["weather"];
        EXPECT_EQ(weather["intensity"].get<float>(), c.intensity) << c.weather;
        const nlohmann::json& shown = weather["presented"];
        // The picture is checked by bounds in snow but exactly in clear weather. At 1 the light
        // must fall below 0.7 and the overlay rise above 0.9, while at 0 they must be exactly 1
        // and 0.
        if (c.snowing) {
            EXPECT_LT(shown["lightIntensity"].get<float>(), 0.7f);
            EXPECT_GT(shown["overlayAlpha"].get<float>(), 0.9f);
        } else {
            EXPECT_EQ(shown["lightIntensity"].get<float>(), 1.0f);
            EXPECT_EQ(shown["overlayAlpha"].get<float>(), 0.0f);
        }
    }
    // Two numbers just outside 0..1 and a word that is no number. Exit code 2 sets a refused
    // command line apart from a run that ended normally with 0.
    for (const char* bad : {"1.5", "-0.1", "storm"}) {
        const Finished run = RunGame(Headless({"--seconds", "1", "--weather", bad}));
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.output.find("bad value '" + std::string(bad) + "' for option '--weather'"),
                  std::string::npos)
            << run.output;
    }
}

}  // namespace
