// The ride as a player hears it: the game itself, paced to the wall clock, writes its sound
// through OpenAL Soft's file writer ("wave" driver) for 30 seconds of autoplay, and sox measures
// the recording: level, clipping and silence.

#include "tests/support/PrivateTempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// sox's "stat" figures ("Maximum amplitude", "RMS     amplitude", ...) by name.
std::map<std::string, double> SoxStat(const std::string& file, const std::string& trim = "") {
    const std::string text = Shell("sox '" + file + "' -n " + trim + " stat 2>&1");
    std::map<std::string, double> figures;
    const std::regex line(R"(^([A-Za-z][A-Za-z ()]*?):\s+(-?[0-9.]+)\s*$)");
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::smatch m;
        const std::string one = text.substr(start, end - start);
        if (std::regex_match(one, m, line)) figures[m[1].str()] = std::stod(m[2].str());
        start = end + 1;
    }
    return figures;
}

}  // namespace

TEST(RideRecordingTest, ThirtySecondsOfAutoplayAreAudibleAndNeverClip) {
    if (Shell("command -v sox").empty()) GTEST_SKIP() << "sox is not installed (./x setup installs it)";
    testsupport::PrivateTempDir folder("moodslope-recording");
    const auto wave = folder / "ride.wav";
    const auto config = folder / "alsoft.conf";
    std::ofstream(config) << "[general]\ndrivers = wave\nfrequency = 44100\n[wave]\nfile = " << wave.string()
                          << "\n";
    const auto stats = folder / "stats.json";
    const std::string command =
        "ALSOFT_CONF='" + config.string() + "' '" MOODSLOPE_GAME_BINARY +
        "' --headless --audio --realtime --autoplay --seconds 30 --seed 3 --camera none --scene game" +
        " --settings '" + (folder / "settings.json").string() + "' --stats-json '" + stats.string() +
        "' 2>&1";
    const std::string log = Shell(command);
    ASSERT_NE(log.find("audio on Wave File Writer"), std::string::npos) << log;

    const auto whole = SoxStat(wave.string());
    ASSERT_TRUE(whole.count("Length (seconds)")) << Shell("sox '" + wave.string() + "' -n stat 2>&1");
    // The file writer mixes on its own clock: on a loaded machine it may fall a few seconds
    // behind the run, so the recording can be shorter than the ride, never longer.
    const double length = whole.at("Length (seconds)");
    EXPECT_LE(length, 30.5);
    ASSERT_GE(length, 15.0) << "most of the ride was recorded";
    EXPECT_LT(whole.at("Maximum amplitude"), 0.9) << "nothing clips";
    EXPECT_GT(whole.at("Minimum amplitude"), -0.9);
    EXPECT_GT(whole.at("RMS     amplitude"), 0.02) << "clearly audible as a whole";
    for (int second = 0; second + 1 < static_cast<int>(length); ++second) {
        const auto part = SoxStat(wave.string(), "trim " + std::to_string(second) + " 1");
        EXPECT_GT(part.at("RMS     amplitude"), 0.01) << "second " << second << " is (nearly) silent";
    }

    std::ifstream in(stats);
    const nlohmann::json figures = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(figures.is_object());
    const auto& played = figures["audio"]["byName"];
    EXPECT_GT(played.value("rolling", 0), 0);
    EXPECT_EQ(played.value("whoosh", 0), figures.value("jumps", -1)) << "a whoosh for every launch";
    EXPECT_GT(played.value("landing", 0) + played.value("landing_heavy", 0), 0);
    EXPECT_GT(
        figures["ambience"].value("ambience_calm", 0.0) + figures["ambience"].value("ambience_storm", 0.0),
        0.0);
    EXPECT_EQ(played.value("music", 0), 1);
}
