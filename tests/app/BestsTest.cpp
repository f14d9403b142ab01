// The player's bests live in the stored settings: a run that beats one keeps it for the next
// run, and a run killed outright leaves a whole settings file that still holds them.

#include "tests/app/GameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>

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

TEST_F(GameProcess, WaitingOnTheStartScreenStoresNoBests) {
    // Nobody presses Start: the rider only drops onto the hill behind the screen.
    ASSERT_EQ(
        RunGame(Headless({"--seconds", "5", "--seed", "3", "--stats-json", (dir_ / "idle.json").string()}))
            .exitCode,
        0);
    const nlohmann::json idle = ReadJson(dir_ / "idle.json");
    EXPECT_EQ(idle["bests"]["beaten"], nlohmann::json::array());
    EXPECT_EQ(idle["bests"]["speed"].get<float>(), 0.0f);
    const nlohmann::json stored = ReadJson(dir_ / "settings.json");
    EXPECT_TRUE(stored.is_discarded() || !stored.contains("bestSpeed")) << stored.dump();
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
    // The kill may also land while the best run's recording is being replaced (it is passed at
    // the same moment): its half-written copy may stay, the kept file beside it stays whole.
    for (const auto& entry : fs::directory_iterator(dir_)) {
        if (entry.path().extension() == ".tmp") {
            fs::path kept = entry.path();
            kept.replace_extension();
            EXPECT_NE(kept.filename(), "settings.json")
                << "the settings were being written when it was killed";
            EXPECT_FALSE(ReadJson(kept).is_discarded()) << "beside a half-written copy: " << kept;
            continue;
        }
        EXPECT_EQ(entry.path().extension(), ".json") << "left behind: " << entry.path();
    }
}

TEST_F(GameProcess, KillsAtRandomMomentsWhileTheBestsAreWrittenLeaveTheOldOrTheNewFile) {
    // Other settings ride along in the file, so a save takes long enough to be caught in it.
    constexpr int kFiller = 100000;
    nlohmann::json stored;
    for (int i = 0; i < kFiller; ++i) stored["filler" + std::to_string(i)] = i;
    constexpr float kOld = 500.0f;
    // Fixed draws: the moments differ from kill to kill, and every run of the test is the same.
    std::mt19937 random(20240611u);
    const auto writing = [&] {
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().rfind("settings.json.tmp", 0) == 0) return true;
        return false;
    };
    int insideAWrite = 0, raised = 0;
    for (int kill = 0; kill < 12; ++kill) {
        // Every run starts from the same short best, so each one beats it and keeps saving.
        stored["bestDistance"] = kOld;
        std::ofstream(dir_ / "settings.json") << stored.dump();
        // Half the kills at a random moment of the run, half a few milliseconds into a write.
        const bool duringWrite = kill % 2 == 1;
        const auto delay =
            std::chrono::milliseconds(duringWrite ? std::uniform_int_distribution<int>(0, 3)(random)
                                                  : std::uniform_int_distribution<int>(50, 2500)(random));
        std::optional<Clock::time_point> stopAt;
        const auto stopWhen = [&] {
            if (!stopAt && (!duringWrite || writing())) stopAt = Clock::now() + delay;
            return stopAt && Clock::now() >= *stopAt;
        };
        SCOPED_TRACE("kill " + std::to_string(kill) + (duringWrite ? " into a write" : " into the run") +
                     " after " + std::to_string(delay.count()) + " ms");
        RunGame(Headless({"--autoplay", "--seed", std::to_string(3 + kill)}), SIGKILL, "Running headless",
                std::chrono::seconds(60), stopWhen);
        const nlohmann::json after = ReadJson(dir_ / "settings.json");
        ASSERT_FALSE(after.is_discarded()) << "the settings no longer parse";
        const float distance = after["bestDistance"].get<float>();
        EXPECT_GE(distance, kOld);
        raised += distance > kOld ? 1 : 0;
        int fillers = 0;
        for (const auto& [key, value] : after.items())
            if (key.rfind("filler", 0) == 0 && value == std::stoi(key.substr(6))) ++fillers;
        EXPECT_EQ(fillers, kFiller) << "other settings were lost";
        // A kill inside a write leaves its unfinished temporary file beside the whole target.
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename() != "settings.json") {
                ++insideAWrite;
                fs::remove(entry.path());
            }
    }
    std::printf("12 kills: %d inside a write, %d after a new best was stored\n", insideAWrite, raised);
    EXPECT_GT(insideAWrite, 0) << "no kill met a write";
    EXPECT_GT(raised, 0) << "no run lived long enough to store a best";
}

}  // namespace
