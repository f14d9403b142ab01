// Starts the real game binary, headless, and checks what a player or a script driving it sees:
// exit codes, the lines it logs, how it stops on a signal.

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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Finished {
    int exitCode = -1;   // -1: killed by a signal or still running at the deadline
    std::string output;  // stdout and stderr together
};

// Runs the game with `args`. When `stopWith` is a signal, it is sent once `stopAfter` has
// appeared in the output. Gives up (kills it) after `deadline`.
Finished RunGame(const std::vector<std::string>& args, int stopWith = 0, const std::string& stopAfter = {},
                 std::chrono::seconds deadline = std::chrono::seconds(60)) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeEnds[1], 1);
        ::dup2(pipeEnds[1], 2);
        ::close(pipeEnds[0]);
        std::vector<char*> argv;
        std::string binary = MOODSLOPE_GAME_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    Finished result;
    bool signalled = false;
    const auto end = Clock::now() + deadline;
    char buffer[4096];
    while (Clock::now() < end) {
        pollfd fd{pipeEnds[0], POLLIN, 0};
        if (::poll(&fd, 1, 100) > 0) {
            const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0) break;  // the game closed its end: it has exited
            result.output.append(buffer, static_cast<std::size_t>(got));
        }
        if (stopWith && !signalled && result.output.find(stopAfter) != std::string::npos) {
            ::kill(pid, stopWith);
            signalled = true;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        // Still running at the deadline (or has closed its output but not yet exited).
        const auto grace = Clock::now() + std::chrono::seconds(5);
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > grace) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return result;
            }
            ::usleep(10000);
        }
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

class GameProcess : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "moodslope-app-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A headless run that touches nothing of the user's and talks to no service.
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--settings", (dir_ / "settings.json").string(),
                                         "--camera", "none"};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    fs::path dir_;
};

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
    // The same ride: every figure of it agrees, save those of the machine that ran it.
    auto ride = [](const fs::path& file) {
        nlohmann::json stats = nlohmann::json::parse(std::ifstream(file));
        for (const char* machine : {"wallSeconds", "rssBytes"}) stats.erase(machine);
        return stats;
    };
    EXPECT_EQ(ride(dir_ / "first.json"), ride(dir_ / "again.json"));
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
