// The best run to beat, as a player meets it across runs of the real game: the run that rides
// farthest is kept beside the stored settings as a recording that --replay rides again, and the
// next runs see it as a ghost rider that never changes their own ride. A kept file that cannot
// be used is refused with a line of its own and the run starts without a ghost.

#include "tests/app/GameProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace gameprocess;

namespace {

class GhostRider : public GameProcess {
protected:
    fs::path best() const { return dir_ / "best-run.json"; }
    // A headless autoplay run; its figures.
    nlohmann::json Ride(std::uint32_t seed, const std::string& seconds = "20",
                        std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--autoplay",
                                         "--seconds",
                                         seconds,
                                         "--seed",
                                         std::to_string(seed),
                                         "--stats-json",
                                         (dir_ / "stats.json").string()};
        args.insert(args.end(), more.begin(), more.end());
        last_ = RunGame(Headless(args));
        EXPECT_EQ(last_.exitCode, 0) << last_.output;
        return nlohmann::json::parse(FileText(dir_ / "stats.json"), nullptr, false);
    }
    Finished last_;
};

}  // namespace

TEST_F(GhostRider, TheBestRunIsKeptRidesAgainAndRidesAlongAsAGhostThatChangesNothing) {
    // The first run is shorter than the later ones, so that they ride farther whatever the hills.
    const nlohmann::json first = Ride(3, "12");
    ASSERT_TRUE(fs::exists(best())) << last_.output;
    EXPECT_NE(last_.output.find("No best run kept yet: this run is kept as the best run"), std::string::npos);
    EXPECT_FALSE(first["ghost"]["loaded"].get<bool>());

    // The kept file is a recording: --replay rides the same run again.
    const Finished replay =
        RunGame(Headless({"--replay", best().string(), "--stats-json", (dir_ / "replayed.json").string(),
                          "--settings", (dir_ / "replay-settings" / "settings.json").string()}));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(nlohmann::json::parse(FileText(dir_ / "replayed.json"))["pathHash"], first["pathHash"]);

    // Another ride meets it as a ghost. The same ride without the file, and with the ghost
    // switched off, rides exactly the same path.
    const std::string kept = FileText(best());
    const nlohmann::json withGhost = Ride(4);
    EXPECT_NE(last_.output.find("Ghost rider: the best run"), std::string::npos) << last_.output;
    EXPECT_TRUE(withGhost["ghost"]["loaded"].get<bool>());
    EXPECT_NEAR(withGhost["ghost"]["bestDistance"].get<double>(), first["distance"].get<double>(), 2.5);
    EXPECT_GT(withGhost["ghost"]["shownFrames"].get<int>(), 300) << "drawn while it rides near the player";

    fs::remove(best());
    const nlohmann::json without = Ride(4);
    EXPECT_FALSE(without["ghost"]["loaded"].get<bool>());
    EXPECT_EQ(without["pathHash"], withGhost["pathHash"]);

    std::ofstream(best(), std::ios::binary | std::ios::trunc) << kept;
    std::ofstream(dir_ / "settings.json", std::ios::trunc) << R"({"ghostRider": 0})";
    const nlohmann::json switchedOff = Ride(4);
    EXPECT_FALSE(switchedOff["ghost"]["switchedOn"].get<bool>());
    EXPECT_EQ(switchedOff["ghost"]["shownFrames"], 0);
    EXPECT_EQ(switchedOff["pathHash"], withGhost["pathHash"]);

    // Only a farther run replaces the kept one (its track ends within a sample of the run).
    ASSERT_GT(withGhost["distance"].get<double>(), first["distance"].get<double>());
    EXPECT_NEAR(nlohmann::json::parse(FileText(best()))["ghost"]["samples"].back()[0].get<double>(),
                switchedOff["distance"].get<double>(), 2.5);
    const std::string farther = FileText(best());
    Ride(3, "12");
    EXPECT_EQ(FileText(best()), farther) << "a shorter run keeps the best one";
}

TEST_F(GhostRider, AGameKilledWhileKeepingItsBestRunLeavesAWholeFile) {
    // Killed at the moment it first keeps the run, then while a later run keeps replacing it.
    for (const char* moment : {"No best run kept yet", "This run has passed the best run"}) {
        SCOPED_TRACE(moment);
        const Finished killed =
            RunGame(Headless({"--autoplay", "--seed", "5", "--realtime"}), SIGKILL, moment);
        ASSERT_NE(killed.output.find(moment), std::string::npos) << killed.output;
        const nlohmann::json kept = nlohmann::json::parse(FileText(best()), nullptr, false);
        ASSERT_FALSE(kept.is_discarded());
        EXPECT_GT(kept["ghost"]["samples"].size(), 1u);
        const nlohmann::json next = Ride(6, "4");  // past the splash and the way into the game
        EXPECT_TRUE(next["ghost"]["loaded"].get<bool>()) << last_.output;
        // A best run of a metre: the next killed run passes it within its first second.
        nlohmann::json short_ = kept;
        short_["ghost"]["samples"] = nlohmann::json::array({{0, 0}, {1, 0}});
        std::ofstream(best(), std::ios::binary | std::ios::trunc) << short_.dump();
    }
}

TEST_F(GhostRider, AKeptFileThatIsNoUsableBestRunIsRefusedAndTheRunStartsWithoutAGhost) {
    Ride(3, "10");
    const std::string whole = FileText(best());
    nlohmann::json noGhost = nlohmann::json::parse(whole);
    noGhost.erase("ghost");
    nlohmann::json badTrack = nlohmann::json::parse(whole);
    badTrack["ghost"]["samples"][3] = {"far", 1};
    std::vector<SpoiltRecording> cases = SpoiltRecordings(whole);
    cases.push_back({"a plain recording", noGhost.dump(), "a recording without a ghost track"});
    cases.push_back({"a broken ghost track", badTrack.dump(), "its ghost track is unusable"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(best(), std::ios::binary | std::ios::trunc) << c.text;
        const nlohmann::json run = Ride(3, "3");
        const std::string line = "Best run '" + best().string() + "' refused: " + c.reason;
        const std::size_t at = last_.output.find(line);
        ASSERT_NE(at, std::string::npos) << last_.output;
        const std::size_t lineEnd = last_.output.find('\n', at);
        EXPECT_NE(last_.output.substr(at, lineEnd - at).find("; the run starts without a ghost"),
                  std::string::npos);
        EXPECT_FALSE(run["ghost"]["loaded"].get<bool>());
        EXPECT_EQ(run["ghost"]["shownFrames"], 0);
        EXPECT_EQ(run["frames"], 180) << "the run itself goes on as asked";
    }
}
