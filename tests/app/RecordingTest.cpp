// A recorded run rides again to the same figures, and a file that is not a usable recording is
// refused with the reason while the run goes on without it.

#include "engine/render/Image.h"
#include "tests/app/GameProcess.h"
#include "tests/netpeer/WssTestPeer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>

using namespace gameprocess;

namespace {

class Recording : public GameProcess {
protected:
    // Thirty seconds of the scripted player diving, recorded.
    void Record(const std::string& frameTime = "0.0166666675", const std::string& frames = "1800",
                std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--autoplay", "--seconds", "30", "--seed", "11", "--frame-time", frameTime,
                                         "--record", (dir_ / "run.rec").string(), "--stats-json",
                                         (dir_ / "recorded.json").string()};
        args.insert(args.end(), more.begin(), more.end());
        const Finished run = RunGame(Headless(args));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ASSERT_NE(run.output.find("Recorded " + frames + " frames"), std::string::npos) << run.output;
    }
};

TEST_F(Recording, AReplayRidesTheRecordedRunToTheSameFigures) {
    Record();
    // No --autoplay, no seed, no length: all of it comes from the recording.
    const Finished replay = RunGame(Headless(
        {"--replay", (dir_ / "run.rec").string(), "--stats-json", (dir_ / "replayed.json").string()}));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("Replaying"), std::string::npos) << replay.output;
    const nlohmann::json recorded = RideFigures(dir_ / "recorded.json");
    const nlohmann::json replayed = RideFigures(dir_ / "replayed.json");
    EXPECT_GT(recorded["jumps"].get<int>(), 0);  // the recording holds real play, not an idle start
    EXPECT_EQ(replayed["pathHash"].get<std::uint64_t>(), recorded["pathHash"].get<std::uint64_t>());
    EXPECT_EQ(replayed, recorded);

    // Replaying with the scripted player asked for too still rides the recording, and so does a
    // replay that records itself: the copy replays the same again.
    const Finished again =
        RunGame(Headless({"--autoplay=bad", "--replay", (dir_ / "run.rec").string(), "--record",
                          (dir_ / "copy.rec").string(), "--stats-json", (dir_ / "again.json").string()}));
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(RideFigures(dir_ / "again.json"), recorded);
    EXPECT_EQ(nlohmann::json::parse(FileText(dir_ / "copy.rec")), nlohmann::json::parse(FileText(dir_ / "run.rec")));
}

TEST_F(Recording, ARecordedFrameTimeIsTheOneTheReplayUses) {
    Record("0.015625", "1920");
    const Finished replay = RunGame(Headless(
        {"--replay", (dir_ / "run.rec").string(), "--stats-json", (dir_ / "replayed.json").string()}));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    const nlohmann::json replayed = RideFigures(dir_ / "replayed.json");
    EXPECT_NEAR(replayed["simulatedSeconds"].get<double>(), 30.0, 1e-3);
    EXPECT_EQ(replayed["frames"], 1920);
    EXPECT_EQ(replayed, RideFigures(dir_ / "recorded.json"));
}

TEST_F(Recording, AHeldWeatherIsRecordedAndHeldAgainByTheReplay) {
    // The weather moves the speed limits: a replay in the weather's own cycle rides elsewhere.
    Record("0.0166666675", "1800", {"--weather", "0.8"});
    const Finished replay = RunGame(Headless({"--replay", (dir_ / "run.rec").string(), "--weather", "0.1",
                                              "--stats-json", (dir_ / "replayed.json").string()}));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_NE(replay.output.find("--weather is left out"), std::string::npos) << replay.output;
    EXPECT_EQ(RideFigures(dir_ / "replayed.json"), RideFigures(dir_ / "recorded.json"));
    EXPECT_EQ(nlohmann::json::parse(FileText(dir_ / "run.rec"))["heldWeather"].get<float>(), 0.8f);
}

TEST_F(Recording, AFaceThatSteeredTheWeatherSteersTheReplayAgain) {
    // A live run: a synthetic camera streams to a loopback service whose moods swing, and the
    // face steers the weather for most of the ride (its answers come by the wall clock).
    testpeer::TestCertificates certificates;
    testpeer::WssTestPeer service(certificates.Issue({"127.0.0.1"}));
    std::atomic<int> answered = 0;
    service.SetResponder([&](const std::string& text) {
        if (text.rfind(R"({"message":"handshake")", 0) == 0)
            service.Send(R"({"message":"handshake","data":{"result":"success"}})");
        if (text.rfind(R"({"message":"stream")", 0) != 0) return;
        const int mood = (answered++ % 2) ? 20 : 240;
        service.Send(R"({"message":"processed","data":{"sentiment":)" + std::to_string(mood) +
                     R"(,"isFaceInView":true}})");
    });
    const fs::path camera = dir_ / "camera";
    fs::create_directories(camera);
    ASSERT_TRUE(engine::Image(64, 48, 0xc83c28ffu).SavePng((camera / "face.png").string()));
    const Finished live = RunGame(Headless(
        {"--autoplay", "--seconds", "12", "--seed", "5", "--realtime", "--camera", "synthetic:" + camera.string(),
         "--sentiment-url", service.url(), "--sentiment-ca", certificates.caFile().string(), "--record",
         (dir_ / "run.rec").string(), "--stats-json", (dir_ / "recorded.json").string()}));
    ASSERT_EQ(live.exitCode, 0) << live.output;
    const nlohmann::json face = nlohmann::json::parse(FileText(dir_ / "run.rec"))["face"];
    ASSERT_FALSE(face["steers"].empty()) << live.output;
    EXPECT_EQ(face["steers"][0][1], true);
    ASSERT_GE(face["answers"].size(), 3u) << "the moods taken: " << face.dump();

    // The replay talks to no service: the recorded face steers it to the same ride and weather,
    // and a replay that records itself notes the same face again.
    const Finished replay = RunGame(Headless({"--replay", (dir_ / "run.rec").string(), "--record",
                                              (dir_ / "copy.rec").string(), "--stats-json",
                                              (dir_ / "replayed.json").string()}));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(nlohmann::json::parse(FileText(dir_ / "copy.rec"))["face"], face);
    nlohmann::json recorded = RideFigures(dir_ / "recorded.json");
    nlohmann::json replayed = RideFigures(dir_ / "replayed.json");
    EXPECT_NE(recorded["sentiment"]["repliesReceived"], 0);
    // What differs is the link itself: its state, its figures, its camera and address.
    for (nlohmann::json* figures : {&recorded, &replayed}) {
        figures->erase("sentiment");
        figures->erase("settings");
    }
    EXPECT_EQ(replayed["weather"], recorded["weather"]);
    EXPECT_EQ(replayed, recorded);
}

TEST_F(Recording, AnUnusableRecordingIsRefusedAndTheRunStartsWithoutIt) {
    Record();
    const std::string whole = FileText(dir_ / "run.rec");
    nlohmann::json inputOutOfOrder = nlohmann::json::parse(whole);
    inputOutOfOrder["timeline"].push_back({0, nlohmann::json::object()});
    nlohmann::json unknownKey = nlohmann::json::parse(whole);
    unknownKey["timeline"][0][1] = {{"keys", {"NoSuchKey"}}};
    std::vector<SpoiltRecording> cases = SpoiltRecordings(whole);
    cases.push_back({"input out of order", inputOutOfOrder.dump(), "its input timeline is unusable"});
    cases.push_back({"an unknown key", unknownKey.dump(), "its input timeline is unusable"});
    for (const nlohmann::json& held : {nlohmann::json(1.5), nlohmann::json(-0.1), nlohmann::json("calm")}) {
        nlohmann::json weather = nlohmann::json::parse(whole);
        weather["heldWeather"] = held;
        cases.push_back({"a held weather of " + held.dump(), weather.dump(), "its held weather is unusable"});
    }
    const nlohmann::json faces[] = {
        {{"steers", {{0, 1}}}, {"answers", nlohmann::json::array()}},        // not a yes or no
        {{"steers", nlohmann::json::array()}, {"answers", {{3, 1.2}}}},      // a mood out of 0..1
        {{"steers", nlohmann::json::array()}, {"answers", {{99999, 0.5}}}},  // after the last frame
        nlohmann::json::array()};
    for (const nlohmann::json& face : faces) {
        nlohmann::json spoilt = nlohmann::json::parse(whole);
        spoilt["face"] = face;
        cases.push_back({"a face of " + face.dump(), spoilt.dump(), "its face timeline is unusable"});
    }
    for (const auto& c : cases) {
        const fs::path file = dir_ / "bad.rec";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const Finished run = RunGame(Headless({"--replay", file.string(), "--seconds", "2", "--seed", "11",
                                               "--stats-json", (dir_ / "plain.json").string()}));
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run.output;
        const std::string line = "Recording '" + file.string() + "' refused: " + c.reason;
        EXPECT_NE(run.output.find(line), std::string::npos) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("the run starts without it"), std::string::npos) << c.name;
        // The run is the one the command line asks for: its own length, nothing replayed.
        EXPECT_EQ(nlohmann::json::parse(std::ifstream(dir_ / "plain.json"))["frames"], 120) << c.name;
    }
}

// The recording is kept as the run goes: a run killed outright leaves a whole recording that
// replays the part it holds.
TEST_F(Recording, ARunKilledOutrightLeavesAWholeRecordingThatReplays) {
    const Finished killed = RunGame(
        Headless({"--autoplay", "--seed", "11", "--realtime", "--record", (dir_ / "run.rec").string()}),
        SIGKILL, "Recording to ");
    ASSERT_NE(killed.output.find("Recording to "), std::string::npos) << killed.output;
    const nlohmann::json kept = nlohmann::json::parse(FileText(dir_ / "run.rec"), nullptr, false);
    ASSERT_FALSE(kept.is_discarded());
    EXPECT_GT(kept["frames"].get<int>(), 60);  // two wall seconds of a ride paced to the clock
    const Finished replay = RunGame(Headless(
        {"--replay", (dir_ / "run.rec").string(), "--stats-json", (dir_ / "replayed.json").string()}));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(dir_ / "replayed.json"))["frames"], kept["frames"]);
}

}  // namespace
