#pragma once
// Starts the real game binary (headless, or as asked) and collects what it prints.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace gameprocess {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Finished {
    int exitCode = -1;   // -1: killed by a signal or still running at the deadline
    std::string output;  // stdout and stderr together
};

// Runs the game with `args`. When `stopWith` is a signal, it is sent once `stopAfter` has
// appeared in the output and `stopWhen` (when given; asked every millisecond from then on)
// says so. Gives up (kills it) after `deadline`.
inline Finished RunGame(const std::vector<std::string>& args, int stopWith = 0,
                        const std::string& stopAfter = {},
                        std::chrono::seconds deadline = std::chrono::seconds(60),
                        const std::function<bool()>& stopWhen = {}) {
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
        if (::poll(&fd, 1, stopWhen ? 1 : 100) > 0) {
            const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0) break;  // the game closed its end: it has exited
            result.output.append(buffer, static_cast<std::size_t>(got));
        }
        if (stopWith && !signalled && result.output.find(stopAfter) != std::string::npos &&
            (!stopWhen || stopWhen())) {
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

// The whole of a file as it is stored (empty when it cannot be read).
inline std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The figures of a run's ride from its --stats-json file: all of them save those of the machine
// that ran it, the bests (a first run sets them, a second only matches them, at the top and
// among the play figures) and the ghost of an earlier run riding beside it (drawn only: the path
// hash still agrees).
inline nlohmann::json RideFigures(const fs::path& file) {
    nlohmann::json stats = nlohmann::json::parse(std::ifstream(file));
    for (const char* notOfTheRide : {"wallSeconds", "rssBytes", "bests", "ghost"}) stats.erase(notOfTheRide);
    if (stats.contains("play")) stats["play"].erase("bests");
    return stats;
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

/// A spoilt recording file, and the reason the game gives when it refuses it.
struct SpoiltRecording {
    std::string name;
    std::string text;
    std::string reason;
};

/// What every reader of recordings refuses, made from the text of a whole recording: one cut
/// short, an empty file, a picture, other JSON, and a recording from another version.
inline std::vector<SpoiltRecording> SpoiltRecordings(const std::string& whole) {
    nlohmann::json other = nlohmann::json::parse(whole);
    other["version"] = "0.0.0-elsewhere";
    return {
        {"cut short", whole.substr(0, whole.size() / 2), "not a whole recording"},
        {"empty", "", "not a whole recording"},
        {"a picture", "\x89PNG\r\n\x1a\n....", "not a whole recording"},
        {"other JSON", R"({"distance": 12})", "not a recording"},
        {"another version", other.dump(), "recorded by version '0.0.0-elsewhere'"},
    };
}

}  // namespace gameprocess
