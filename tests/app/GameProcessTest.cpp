// Starts the real game binary, headless, and checks what a player or a script driving it sees:
// exit codes, the lines it logs, how it stops on a signal.

#include "tests/app/GameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace gameprocess;

namespace {

TEST_F(GameProcess, AHeadlessScreenshotIsRefusedBeforeAnythingRuns) {
    const Finished run = RunGame({"--headless", "--screenshot", (dir_ / "shot.png").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("there is no picture to take"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("starting"), std::string::npos) << "the game must not start";
    EXPECT_FALSE(fs::exists(dir_ / "shot.png"));
}

TEST_F(GameProcess, ARunWithoutASeedLogsTheSeedThatRidesItAgain) {
    // The scripted rider makes the ride depend on the seed (the hills, its choices).
    const Finished first =
        RunGame(Headless({"--autoplay", "--seconds", "6", "--stats-json", (dir_ / "first.json").string()}));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::smatch seed;
    ASSERT_TRUE(
        std::regex_search(first.output, seed, std::regex("Seed ([0-9]+) \\(--seed \\1 rides this again\\)")))
        << first.output;

    const Finished again = RunGame(Headless({"--autoplay", "--seconds", "6", "--seed", seed[1].str(),
                                             "--stats-json", (dir_ / "again.json").string()}));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("Seed "), std::string::npos) << "a given seed is not announced as drawn";
    // The same ride: every figure of it agrees (the second run rides beside the first one's ghost).
    EXPECT_EQ(RideFigures(dir_ / "first.json"), RideFigures(dir_ / "again.json"));
}

TEST_F(GameProcess, AnEndlessHeadlessRunSaysSoOnceAndStopsCleanlyOnSigintAndSigterm) {
    for (const int signal : {SIGINT, SIGTERM}) {
        const Finished run = RunGame(Headless({"--seed", "7"}), signal, "until stopped");
        EXPECT_EQ(run.exitCode, 0) << "signal " << signal << "\n" << run.output;
        std::size_t count = 0;
        for (std::size_t at = run.output.find("Running headless until stopped"); at != std::string::npos;
             at = run.output.find("Running headless until stopped", at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << run.output;
        EXPECT_NE(run.output.find("Ran "), std::string::npos) << "the run ends through its normal end\n"
                                                              << run.output;
    }
    // A run with an end says nothing of running until stopped.
    const Finished bounded = RunGame(Headless({"--seconds", "0.5"}));
    EXPECT_EQ(bounded.exitCode, 0);
    EXPECT_EQ(bounded.output.find("until stopped"), std::string::npos);
}

}  // namespace
