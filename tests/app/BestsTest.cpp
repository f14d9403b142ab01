// The player's bests live in the stored settings: a run that beats one keeps it for the next
// run, and a run killed outright leaves a whole settings file that still holds them.

#include "tests/app/GameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

using namespace gameprocess;

namespace {

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(GameProcess, ABeatenBestIsKeptForTheNextRunAndOnlyABetterRunRaisesIt) {
    const auto ride = [&](const std::string& seed, const std::string& style, const std::string& stats) {
        return RunGame(Headless({"--autoplay=" + style, "--seconds", "20", "--seed", seed, "--stats-json",
                                 (dir_ / stats).string()}));
    };
    ASSERT_EQ(ride("7", "good", "first.json").exitCode, 0);
    const nlohmann::json first = ReadJson(dir_ / "first.json");
    ASSERT_TRUE(first.contains("bests"));
    EXPECT_EQ(first["bests"]["beaten"], nlohmann::json({"distance", "height", "speed"}));
    EXPECT_FLOAT_EQ(first["bests"]["distance"].get<float>(), first["distance"].get<float>());
    EXPECT_FLOAT_EQ(first["bests"]["speed"].get<float>(), first["maxSpeed"].get<float>());
    EXPECT_FLOAT_EQ(first["bests"]["height"].get<float>(), first["maxHeight"].get<float>());
    const nlohmann::json stored = ReadJson(dir_ / "settings.json");
    EXPECT_FLOAT_EQ(stored["bestDistance"].get<float>(), first["distance"].get<float>());

    // A player who never dives rides less far: the bests stay as they were.
    ASSERT_EQ(ride("7", "none", "second.json").exitCode, 0);
    const nlohmann::json second = ReadJson(dir_ / "second.json");
    EXPECT_LT(second["distance"].get<double>(), first["distance"].get<double>());
    EXPECT_FLOAT_EQ(second["bests"]["distance"].get<float>(), first["distance"].get<float>());
    EXPECT_EQ(ReadJson(dir_ / "settings.json")["bestDistance"], stored["bestDistance"]);

    // A longer ride beats the distance and keeps the other two.
    ASSERT_EQ(RunGame(Headless({"--autoplay", "--seconds", "40", "--seed", "7", "--stats-json",
                                (dir_ / "third.json").string()}))
                  .exitCode,
              0);
    const nlohmann::json third = ReadJson(dir_ / "third.json");
    EXPECT_GT(third["bests"]["distance"].get<double>(), first["distance"].get<double>());
    EXPECT_FLOAT_EQ(ReadJson(dir_ / "settings.json")["bestDistance"].get<float>(),
                    third["distance"].get<float>());
    EXPECT_GE(third["bests"]["speed"].get<float>(), first["bests"]["speed"].get<float>());
}

TEST_F(GameProcess, ARunKilledRightAfterStoringABestLeavesAWholeFileThatKeepsIt) {
    ASSERT_EQ(RunGame(Headless({"--autoplay", "--seconds", "20", "--seed", "3"})).exitCode, 0);
    const float before = ReadJson(dir_ / "settings.json")["bestDistance"].get<float>();
    ASSERT_GT(before, 0.0f);
    // An endless run beats the distance again; SIGKILL lands right after it has stored it.
    const Finished killed =
        RunGame(Headless({"--autoplay", "--seed", "3"}), SIGKILL, "A new best this run (distance");
    EXPECT_NE(killed.output.find("A new best this run"), std::string::npos) << killed.output;
    const nlohmann::json after = ReadJson(dir_ / "settings.json");
    ASSERT_FALSE(after.is_discarded());
    EXPECT_GT(after["bestDistance"].get<float>(), before);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().extension(), ".json") << "left behind: " << entry.path();
}

}  // namespace
