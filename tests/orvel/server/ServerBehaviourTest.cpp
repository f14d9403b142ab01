/*
 * Drives a streaming client component against a real TLS WebSocket peer on loopback and checks the
 * life of its link, from the handshake through streaming to a close, an error or the end of the
 * game. A test sets the endpoint, creates the client, then steps the runtime frame by frame until
 * the client or the log shows what is expected. Two clocks are involved: game time moves by the
 * step given to each frame and decides when pictures are due, while the network and its timeouts
 * run in real time. Conditions are therefore awaited with RunUntil, and exact frame counts are
 * used where game time alone decides.
 */
#include "orvel/server/ServerBehaviour.h"

#include "engine/core/BackgroundCloser.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/media/WebCam.h"
#include "engine/time/Time.h"
#include "tests/scenarios/sentiment/SentimentSession.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <thread>

namespace {

using engine::LogLevel;
using scenarios::SentimentSession;
using State = Tavik::OrvelServer::ServerBehaviour::State;
using namespace std::chrono_literals;

/// The least concrete client: the game's format, results kept for the test to read.
class TestClient final : public Tavik::OrvelServer::ServerBehaviour {
public:
    // Static because AddComponent creates the client without arguments, so a test has no other way
    // to hand these over. They must be set before the client is made.
    static inline std::string endpoint;
    static inline std::string ca;
    // One entry for each reply that was accepted, in order of arrival; a rejected reply leaves no
    // trace here.
    std::vector<std::pair<int, bool>> results;

protected:
    std::string url() const override { return endpoint; }
    int width() const override { return 299; }
    int height() const override { return 299; }
    // One picture per second of game time. The frame counts in the tests below depend on this: at
    // 60 updates a second, a picture is due after 60 of them.
    int fps() const override { return 1; }
    int colorDepth() const override { return 256; }
    std::string trustedCaFile() const override { return ca; }
    void OnProcessed(int sentiment, bool isFaceInView) override {
        results.emplace_back(sentiment, isFaceInView);
    }
};

// Members are destroyed in reverse order, so the runtime goes first and can close its link while
// the session's peer is still running, and the log outlives both. The runtime is optional so that
// a test can replace it or end it early to play quitting.
struct ServerBehaviourTest : ::testing::Test {
    testsupport::LogCapture log;
    SentimentSession session;
    std::optional<engine::Runtime> runtime{std::in_place};

    void SetUp() override {
        // Written again for each test, because a static endpoint changed by one test would
        // otherwise carry over into the next.
        TestClient::endpoint = session.url();
        TestClient::ca = session.caFile();
    }

    TestClient* MakeClient() { return engine::GameObject::Create("Sentiment")->AddComponent<TestClient>(); }

    // The step is the game time one frame adds. With 0 the network can make progress while no new
    // picture falls due.
    template <class Pred>
    bool RunUntil(Pred done, float dt = 1.0f / 60.0f) {
        return session.RunUntil(*runtime, done, dt);
    }

    /// A client that has shaken hands and is streaming; its first frame has gone out.
    TestClient* Streaming() {
        TestClient* client = MakeClient();
        EXPECT_TRUE(RunUntil([&] { return client->state() == State::ShakingHands; }));
        // Takes the handshake out of the peer's queue, so the next message a test takes is the
        // first picture.
        EXPECT_TRUE(session.peer.NextMessage().has_value());
        session.AnswerHandshake();
        EXPECT_TRUE(RunUntil([&] { return client->state() == State::Streaming; }));
        return client;
    }
};

TEST_F(ServerBehaviourTest, ShakesHandsWithTheExactTextThenSendsAFrameEachSecondOfGameTime) {
    TestClient* client = MakeClient();
    // Creating the component does not connect yet; that happens in the frames that follow.
    EXPECT_EQ(client->state(), State::Initial);
    ASSERT_TRUE(RunUntil([&] { return client->state() == State::ShakingHands; }));

    const auto handshake = session.peer.NextMessage();
    ASSERT_TRUE(handshake);
    const std::regex shape(
        R"re(\{"message":"handshake","data":\{"device":\{"id":"([0-9a-f-]{36})","name":"[^"]+","type":"[^"]*",)re"
        R"re("version":"[^"]+"\},"app":\{"version":"[0-9.]+"\},"stream":\{"height":299,"width":299,"fps":1,)re"
        R"re("colorDepth":256\}\}\})re");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(*handshake, match, shape)) << *handshake;
    // The file holds the id as hex digits without hyphens, so the hyphens are removed from the
    // sent id before comparing. Where the file can't be read, the check is skipped.
    std::ifstream machineIdFile("/etc/machine-id");
    std::string machineId;
    if (machineIdFile >> machineId) {
        std::string id = match[1];
        std::erase(id, '-');
        EXPECT_NE(id, machineId) << "the raw machine id never leaves";
    }

    // Half a second of updates with the answer withheld, to show that the client waits instead of
    // streaming on its own.
    session.RunFrames(*runtime, 30);
    EXPECT_EQ(client->state(), State::ShakingHands);
    EXPECT_EQ(client->framesSent(), 0) << "nothing is streamed before the handshake is accepted";

    session.AnswerHandshake();
    ASSERT_TRUE(RunUntil([&] { return client->state() == State::Streaming; }));
    EXPECT_EQ(client->framesSent(), 1) << "the first frame goes out in the update that accepts the handshake";

    // 58 updates of 1/60 s stop just short of the second picture; the 4 below bring the total to
    // 62, or 1.03 s, and step over the mark. The margin on both sides keeps rounding of the step
    // from deciding the result.
    session.RunFrames(*runtime, 58);  // 0.97 s of game time
    EXPECT_EQ(client->framesSent(), 1);
    session.RunFrames(*runtime, 4);
    EXPECT_EQ(client->framesSent(), 2) << "the next one a second later";

    // The handshake was taken earlier, so the two messages left in the queue are the two pictures.
    for (int i = 0; i < 2; ++i) {
        const auto frame = session.peer.NextMessage();
        ASSERT_TRUE(frame);
        int width = 0, height = 0;
        const engine::Image picture = SentimentSession::DecodeFrame(*frame, &width, &height);
        EXPECT_EQ(width, 299);
        EXPECT_EQ(height, 299);
        ASSERT_FALSE(picture.empty()) << frame->substr(0, 60);
        // The whole camera picture fills the frame: its colour everywhere, corners included.
        for (auto [x, y] : {std::pair{0, 0}, {298, 0}, {0, 298}, {298, 298}, {150, 150}}) {
            const std::uint8_t* p = picture.At(x, y);
            // The expected colour is 200, 60, 40, and each channel may be off by 6.
            EXPECT_NEAR(p[0], 0xc8, 6);
            EXPECT_NEAR(p[1], 0x3c, 6);
            EXPECT_NEAR(p[2], 0x28, 6);
        }
    }
}

TEST_F(ServerBehaviourTest, TheFrameClockRunsOnScaledGameTime) {
    TestClient* client = Streaming();
    ASSERT_EQ(client->framesSent(), 1);
    engine::Time::SetTimeScale(0.0f);
    // Four seconds' worth of updates, enough for four pictures if the clock ignored the time
    // scale.
    session.RunFrames(*runtime, 240);
    EXPECT_EQ(client->framesSent(), 1) << "no frames while the game stands still";
    engine::Time::SetTimeScale(0.5f);
    session.RunFrames(*runtime, 100);  // 0.83 s of game time
    EXPECT_EQ(client->framesSent(), 1);
    // Together 130 updates at half speed: 130 / 60 * 0.5 = 1.08 s, past the one second between
    // pictures.
    session.RunFrames(*runtime, 30);  // 1.08 s
    EXPECT_EQ(client->framesSent(), 2) << "a slowed game sends less often";
    // The time scale is set through a static call, so it is put back to normal speed at the end.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(ServerBehaviourTest, AppliesProcessedRepliesInAnyStateAndIgnoresWhatHasTheWrongShape) {
    TestClient* client = MakeClient();
    ASSERT_TRUE(RunUntil([&] { return client->state() == State::ShakingHands; }));

    // The handshake has not been answered yet, so this shows that a result does not depend on the
    // streaming state.
    session.peer.Send(SentimentSession::Processed(200, true));
    ASSERT_TRUE(RunUntil([&] { return !client->results.empty(); }));
    EXPECT_EQ(client->results.back(), (std::pair{200, true})) << "applied before the handshake succeeded";

    session.AnswerHandshake("Success");
    // Two departures that are tolerated: the sentiment is absent, so 0 is reported, and an unknown
    // member is present.
    session.peer.Send(R"({"message":"processed","data":{"isFaceInView":true,"extra":[1]}})");
    ASSERT_TRUE(RunUntil([&] { return client->results.size() == 2; }));
    EXPECT_EQ(client->results.back(), (std::pair{0, true})) << "a missing member keeps its default";
    EXPECT_EQ(client->state(), State::ShakingHands) << "\"Success\" is not \"success\"";
    EXPECT_EQ(client->framesSent(), 0);

    // These differ from a valid reply in the top-level value, the type or range of a member, or
    // the case of a name. The numbers 300 and -1 fall on either side of the range 0..255, and 12.5
    // lies inside it but is not whole.
    const char* ignored[] = {
        "not json",
        "[1,2,3]",
        R"({"message":"processed","data":[1]})",
        R"({"message":"processed","data":{"sentiment":"high","isFaceInView":true}})",
        R"({"message":"processed","data":{"sentiment":300,"isFaceInView":true}})",
        R"({"message":"processed","data":{"sentiment":-1,"isFaceInView":true}})",
        R"({"message":"processed","data":{"sentiment":12.5,"isFaceInView":true}})",
        R"({"message":"processed","data":{"sentiment":12,"isFaceInView":"yes"}})",
        R"({"message":"handshake","data":{"result":true}})",
        R"({"message":"Processed","data":{"sentiment":1,"isFaceInView":true}})",
        R"({"message":5})",
    };
    for (const char* text : ignored) session.peer.Send(text);
    // Messages on one connection arrive in order, so once this result shows up, the ones before it
    // have been handled. Two results were there already, so a third equal to the marker proves
    // that none in between was applied.
    session.peer.Send(SentimentSession::Processed(7, false));  // a marker after all of them
    ASSERT_TRUE(RunUntil([&] { return client->results.size() == 3; }));
    EXPECT_EQ(client->results.back(), (std::pair{7, false})) << "none of the malformed replies was applied";
    EXPECT_EQ(client->state(), State::ShakingHands);
    EXPECT_TRUE(log.Has(LogLevel::info, "Sentiment service: not json")) << "every reply is logged";
    EXPECT_TRUE(log.Has(LogLevel::warning, "not a JSON object"));
    EXPECT_TRUE(log.Has(LogLevel::warning, "\"sentiment\" is not within 0..255 (found 300)"));
    EXPECT_TRUE(log.Has(LogLevel::warning, "\"sentiment\" is not a whole number (found a text of 4 bytes)"));
    EXPECT_TRUE(log.Has(LogLevel::warning, "\"isFaceInView\" is not true or false"));
    EXPECT_TRUE(log.Has(LogLevel::warning, "\"message\" is not a text (found 5)"));

    // After all the bad replies a correct answer still starts the stream, so none of them damaged
    // the link.
    session.AnswerHandshake();
    ASSERT_TRUE(RunUntil([&] { return client->state() == State::Streaming; }));
}

// Every way the link can fail ends in its state with a log line; the game's frames go on, and
// nothing is sent or reopened afterwards.
TEST_F(ServerBehaviourTest, FaultsEndTheLinkForTheRestOfTheRun) {
    // Each certificate is wrong in one respect. This one names the right address but is not signed
    // by the CA the client trusts; the next is signed by that CA but names another host.
    const auto selfSigned = session.certificates.Issue({"127.0.0.1"}, false);
    const auto otherHost = session.certificates.Issue({"service.example"});
    testpeer::SilentPort silent;

    struct Case {
        const char* name;
        std::string url;                           // "" = the session's peer
        const testpeer::ServerIdentity* identity;  // a peer of its own
        // When set, the client is first brought to streaming on the session's peer and this then
        // causes the fault. When null, the fault lies in connecting itself.
        void (*whileStreaming)(testpeer::WssTestPeer&);
        State expected;
        const char* logged;
    };
    // The last case sends 2 << 20 = 2097152 bytes, twice the limit of 1048576. Code 1006 is what a
    // WebSocket endpoint reports when the connection ends without a close frame, as after Drop.
    const std::vector<Case> cases = {
        {"unreachable port", "wss://127.0.0.1:" + std::to_string(testpeer::UnusedPort()) + "/", nullptr,
         nullptr, State::Errored, "connect failed"},
        {"untrusted certificate", "", &selfSigned, nullptr, State::Errored, "certificate verify failed"},
        {"wrong host name", "", &otherHost, nullptr, State::Errored, "IP address mismatch"},
        {"no TLS answer", "wss://127.0.0.1:" + std::to_string(silent.port()) + "/", nullptr, nullptr,
         State::Errored, "timed out"},
        {"plain ws", "ws://127.0.0.1:1/", nullptr, nullptr, State::Errored, "not a secure WebSocket URL"},
        {"server closes mid-stream", "", nullptr, [](testpeer::WssTestPeer& p) { p.Close(1001); },
         State::Closed, "Sentiment link closed: 1001 (going away)"},
        {"server drops mid-stream", "", nullptr, [](testpeer::WssTestPeer& p) { p.Drop(); }, State::Closed,
         "Sentiment link closed: 1006"},
        {"2 MiB message", "", nullptr, [](testpeer::WssTestPeer& p) { p.Send(std::string(2 << 20, '{')); },
         State::Errored, "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the previous case's runtime along with its client before the new one is built. The
        // log is cleared after that, so lines from the old client's shutdown can't satisfy this
        // case.
        runtime.emplace();
        log.Clear();
        std::optional<testpeer::WssTestPeer> ownPeer;
        if (c.identity) ownPeer.emplace(*c.identity);
        // A case's own peer comes first, then the session's peer for an empty address, else the
        // address as written.
        TestClient::endpoint = ownPeer ? ownPeer->url() : c.url.empty() ? session.url() : c.url;
        TestClient* client = c.whileStreaming ? Streaming() : MakeClient();
        if (c.whileStreaming) c.whileStreaming(session.peer);

        const std::int64_t firstFrame = engine::Time::frameCount();
        ASSERT_TRUE(RunUntil([&] { return client->state() == c.expected; }))
            << Tavik::OrvelServer::ServerBehaviour::StateName(client->state());
        EXPECT_GT(engine::Time::frameCount() - firstFrame, 0);
        // A fault counts as an error, while a connection that ends after it was established is
        // logged as information.
        EXPECT_TRUE(log.Has(c.expected == State::Errored ? LogLevel::error : LogLevel::info, c.logged));

        const std::int64_t sent = client->framesSent();
        // 150 updates are 2.5 s of game time, so a link that was still streaming would send at
        // least two more pictures.
        session.RunFrames(*runtime, 150);
        EXPECT_EQ(client->state(), c.expected) << "no reconnection";
        EXPECT_EQ(client->framesSent(), sent);
        // The session's peer serves several cases, so its old connection must be seen to end
        // before the next client arrives; otherwise a late end could be mixed up with the new one.
        if (c.whileStreaming) session.peer.WaitDisconnected();
    }
}

TEST_F(ServerBehaviourTest, TheFrameLoopRunsOnWhileTheServiceIsSlowToAnswer) {
    // Has to stay alive for the whole test: once its socket closes, the stalled handshake would
    // fail for another reason than the timeout.
    testpeer::SilentPort silent;
    TestClient::endpoint = "wss://127.0.0.1:" + std::to_string(silent.port()) + "/";
    TestClient* client = MakeClient();
    // The TLS handshake stalls until its timeout (seconds). Frames that waited for the network
    // would see the link connecting in one frame at most, and the timeout in the next.
    int framesWhileConnecting = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (client->state() != State::Connecting) return true;
        // Counted inside the condition, which is asked again as the frames go by, so the total
        // stands for the frames that ran during the stall.
        ++framesWhileConnecting;
        return false;
    }));
    EXPECT_EQ(client->state(), State::Errored);
    EXPECT_TRUE(log.Has(LogLevel::error, "TLS handshake timed out"));
    EXPECT_GT(framesWhileConnecting, 100) << "the game's frames went on while the link was stalled";
}

// Whatever the service sends, the game goes on: a reply is logged on one escaped line, and
// what is wrong with it is told by type and size, never by printing the value.
TEST_F(ServerBehaviourTest, HostileRepliesNeitherEndTheGameNorReachTheLogRaw) {
    TestClient* client = MakeClient();
    ASSERT_TRUE(RunUntil([&] { return client->state() == State::ShakingHands; }));

    // Wraps that many empty lists inside each other: 2 levels give [[]] between head and tail.
    // With 500000 levels the text is 1000000 brackets plus 12 other bytes, which stays under the
    // 1048576 byte limit and so reaches the parser.
    auto nested = [](const std::string& head, int levels, const std::string& tail) {
        return head + std::string(levels, '[') + std::string(levels, ']') + tail;
    };
    // As deep as a message under the size limit can be: walking it recursively overflows the
    // stack.
    const std::string deep = nested(R"({"message":)", 500000, "}");
    struct Case {
        const char* name;
        std::string text;
        // Text expected in a warning; empty where the case is checked by its information line
        // alone.
        const char* warned;
    };
    // The bytes before 31m are in a separate literal because a hex escape swallows all hex digits
    // that follow, and 3 and 1 would become part of it. The bytes c2 9b are the UTF-8 form of a
    // control character that terminals may take as the start of an escape sequence.
    const std::vector<Case> cases = {
        {"deep message", deep, "nested deeper than 32 levels"},
        {"deep data", nested(R"({"message":"processed","data":{"sentiment":)", 40, "}}"), "nested deeper"},
        {"deep unknown member", nested(R"({"message":"processed","x":)", 33, "}"), "nested deeper"},
        {"long wrong value",
         R"({"message":"processed","data":{"sentiment":")" + std::string(200000, 'x') + R"("}})",
         "(found a text of 200000 bytes)"},
        {"wide wrong value",
         [] {
             std::string wide = R"({"message":[)";
             // 30000 times "1," and the final 1 make the 30001 values the warning has to report.
             for (int i = 0; i < 30000; ++i) wide += "1,";
             return wide + "1]}";
         }(),
         "\"message\" is not a text (found a list of 30001 values)"},
        {"forged line", "x\n[12:00:00.000] [error] forged\r\n", ""},
        {"terminal escapes",
         "\x1b[2J\x1b]0;title\x07\xc2\x9b"
         "31m",
         ""},
        {"escapes in a known message",
         R"({"message":"processed","data":{"sentiment":1,"isFaceInView":"\u001b[31m"}})",
         "not true or false"},
    };
    for (const Case& c : cases) session.peer.Send(c.text);
    session.peer.Send(SentimentSession::Processed(9, true));  // a marker after all of them
    ASSERT_TRUE(RunUntil([&] { return !client->results.empty(); }));
    // The marker is the single result, so nothing from the cases above was applied, not even in
    // part.
    EXPECT_EQ(client->results, (std::vector<std::pair<int, bool>>{{9, true}}));

    for (const Case& c : cases) {
        if (*c.warned) {
            EXPECT_TRUE(log.Has(LogLevel::warning, c.warned)) << c.name;
        }
    }
    // The raw literal holds a backslash followed by n, not a line break: the reply must appear
    // escaped, or it could pose as a log line of its own.
    EXPECT_TRUE(log.Has(LogLevel::info, R"(Sentiment service: x\n[12:00:00.000] [error] forged\r\n)"));
    EXPECT_TRUE(log.Has(LogLevel::info, R"(Sentiment service: \x1b[2J\x1b]0;title\x07\xc2\x9b31m)"));
    EXPECT_TRUE(log.Has(LogLevel::info, "[[[[... (" + std::to_string(deep.size()) + " bytes)"))
        << "a long reply is cut";
    for (auto& [level, line] : log.lines()) {
        // Holds for every captured line, including those about replies of up to a million bytes.
        EXPECT_LE(line.size(), 300u) << line.substr(0, 80);
        // Just printable ASCII passes, so line breaks, escape characters and bytes from 0x80 up
        // fail. Such a byte fails whether char is signed or not: it is either negative or above
        // 0x7e. The cast below makes the message show it as a positive number.
        for (const char ch : line)
            ASSERT_TRUE(ch >= 0x20 && ch <= 0x7e) << "a raw byte " << int(static_cast<unsigned char>(ch))
                                                  << " reached the log: " << line.substr(0, 80);
    }
}

TEST_F(ServerBehaviourTest, AFloodOfRepliesIsAppliedWhileItsLogLinesAreCounted) {
    TestClient* client = MakeClient();
    ASSERT_TRUE(RunUntil([&] { return client->state() == State::ShakingHands; }));
    // Removes the lines from connecting, so the counts below cover the flood alone.
    log.Clear();
    constexpr int kFlood = 400;
    // The remainder keeps the value within 0..255: reply 256 carries 0 again, so none of the 400
    // is rejected for its range.
    for (int i = 0; i < kFlood; ++i) session.peer.Send(SentimentSession::Processed(i % 256, true));
    ASSERT_TRUE(RunUntil([&] { return client->results.size() == kFlood; }));

    // Lines left out are summed up once their second is over.
    int leftOut = 0;
    // Adds up the summary lines from the start on each call, so calling it once per frame does not
    // count a summary twice.
    auto summed = [&] {
        leftOut = 0;
        for (auto& [level, line] : log.lines()) {
            int count = 0;
            if (std::sscanf(line.c_str(),
                            "Sentiment service: %d more replies within a second were not logged",
                            &count) == 1)
                leftOut += count;
        }
        return leftOut;
    };
    const int logged = log.Count(LogLevel::info, R"(Sentiment service: {"message":"processed")");
    // Each reply must be accounted for exactly once: with 30 logged, the summaries have to add up
    // to 370. More frames are needed because the last summary appears after the flood has already
    // been applied.
    ASSERT_TRUE(RunUntil([&] { return logged + summed() == kFlood; })) << logged << " + " << leftOut;
    EXPECT_GT(logged, 0);
    // The flood may spread over more than one second, each with its own budget, so up to three
    // budgets are allowed.
    EXPECT_LE(logged, 3 * Tavik::OrvelServer::ReplyLogBudget::kRepliesPerSecond)
        << "the flood was not held back";
}

// A handshake that is never answered, or refused, leaves the link waiting as it should; the
// log says so once instead of staying silent for the rest of the run.
TEST_F(ServerBehaviourTest, AnUnansweredOrRefusedHandshakeIsLogged) {
    struct Case {
        const char* name;
        // Without a value the peer stays silent; otherwise this is the result it answers with.
        std::optional<std::string> answer;
        const char* logged;
    };
    const Case cases[] = {
        {"no answer", std::nullopt, "Sentiment service: no answer to the handshake after"},
        {"refused", "Success", "Sentiment service refused the handshake (result \"Success\")"},
        {"refused with escapes", "no\n\x1b[31m", R"(refused the handshake (result "no\n\x1b[31m"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runtime.emplace();
        log.Clear();
        TestClient* client = MakeClient();
        // Set before the first frame runs, so the shorter wait already applies when the handshake
        // goes out.
        client->handshakeAnswerWait = 300ms;
        ASSERT_TRUE(RunUntil([&] { return client->state() == State::ShakingHands; }));
        if (c.answer) session.AnswerHandshake(*c.answer);
        ASSERT_TRUE(RunUntil([&] { return log.Has(LogLevel::warning, c.logged); }));
        // Goes on for 500 ms of real time, longer than the 300 ms wait, so a second warning would
        // have time to appear: a repeat, or one about silence after a refusal that was in fact an
        // answer.
        const auto waitEnds = std::chrono::steady_clock::now() + 500ms;
        RunUntil([&] { return std::chrono::steady_clock::now() > waitEnds; });
        EXPECT_EQ(log.CountLevel(LogLevel::warning), 1) << "said once, and an answer is no silence";
        EXPECT_EQ(client->state(), State::ShakingHands);
        EXPECT_EQ(client->framesSent(), 0);
    }
}

// A service that stops reading costs the game one waiting frame at most: newer frames replace
// it, the drops are counted, and the frames that went out are all the service gets.
TEST_F(ServerBehaviourTest, FramesForAServiceThatStopsReadingReplaceEachOther) {
    TestClient* client = Streaming();
    ASSERT_TRUE(session.peer.NextMessage());  // the first frame
    // The size of one picture message as the peer received it, used below as the measure for what
    // may be waiting.
    const std::size_t frameBytes = session.Frames().front().size();
    session.peer.PauseReading();

    // One frame per frame of a second each, until the sockets are full and frames wait.
    ASSERT_TRUE(session.RunUntil(
        *runtime, [&] { return client->framesDropped() >= 20; }, 1.0f, 60s));
    // The last frame may still be on its way to the I/O thread; no game time passes meanwhile.
    EXPECT_TRUE(session.RunUntil(
        *runtime, [&] { return client->webSocket()->pendingSendBytes() <= 2 * frameBytes; }, 0.0f, 2s))
        << "one frame on the wire and one waiting at most, not " << client->webSocket()->pendingSendBytes()
        << " bytes";
    const std::int64_t sent = client->framesSent();
    // Dropped pictures are included in the sent count. At least 20 were dropped and the first one
    // was delivered, so the count has to exceed 20.
    EXPECT_GT(sent, 20);

    session.peer.ResumeReading();
    // What arrives must equal sent minus dropped: of 60 sent with 20 dropped, the service gets 40.
    // This would show both a picture lost without being counted and one counted as dropped but
    // delivered anyway.
    const auto delivered = [&] {
        return static_cast<std::int64_t>(session.Frames().size()) ==
               client->framesSent() - client->framesDropped();
    };
    ASSERT_TRUE(session.RunUntil(*runtime, delivered, 0.0f));
    EXPECT_EQ(client->framesSent(), sent) << "no game time passed, so no new frames";
    EXPECT_EQ(client->webSocket()->pendingSendBytes(), 0u);
}

TEST_F(ServerBehaviourTest, WithoutACameraNothingStartsAndNothingComplains) {
    // Has to come before the client is made, which is when it looks for a camera.
    engine::WebCam::Configure("none");
    TestClient* client = MakeClient();
    session.RunFrames(*runtime, 120);
    EXPECT_EQ(client->state(), State::Initial);
    // No socket object exists at all, so the client did not merely fail to connect.
    EXPECT_EQ(client->webSocket(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::warning, "Unable to start server behaviour: no web cam devices found."), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::error), 0);
    runtime.reset();  // quitting does nothing either
    EXPECT_EQ(log.CountLevel(LogLevel::error), 0);
    // Asks the peer as well: no connection reached it. The short wait is spent in full when the
    // test passes.
    EXPECT_FALSE(session.peer.WaitConnected(50ms));
}

/// Cameras as a machine lists them; every one shows the same picture.
class ListedCameras final : public engine::CameraBackend {
public:
    explicit ListedCameras(std::vector<engine::WebCamDevice> devices) : devices_(std::move(devices)) {}
    std::vector<engine::WebCamDevice> Devices() override { return devices_; }
    // Returns no stream. The test below looks at the device name and settings of the client's
    // texture and needs no picture.
    std::unique_ptr<engine::CameraStream> Open(const std::string& name, int, int, int) override {
        opened.push_back(name);
        return nullptr;
    }
    static inline std::vector<std::string> opened;

private:
    std::vector<engine::WebCamDevice> devices_;
};

TEST_F(ServerBehaviourTest, PicksTheFirstCameraFacingTheUserElseTheFirst) {
    struct Case {
        std::vector<engine::WebCamDevice> devices;
        const char* chosen;
    };
    // The flag tells whether a camera faces the user. The second case has two that do, placed
    // after one that does not, so both the preference and the order among equals are checked.
    const Case cases[] = {
        {{{"rear", false}}, "rear"},
        {{{"rear", false}, {"front A", true}, {"front B", true}}, "front A"},
        {{{"rear A", false}, {"rear B", false}}, "rear A"},
    };
    for (const Case& c : cases) {
        // Replaces the camera list before the client is made, since the choice is read straight
        // after creation without running a frame.
        engine::WebCam::SetBackend(std::make_unique<ListedCameras>(c.devices));
        TestClient* client = MakeClient();
        ASSERT_NE(client->webCamTexture(), nullptr);
        EXPECT_EQ(client->webCamTexture()->deviceName(), c.chosen);
        EXPECT_EQ(client->webCamTexture()->requestedWidth(), 299);
        EXPECT_EQ(client->webCamTexture()->requestedFPS(), 1);
        // Removes the client now instead of in a later frame, so it is gone before the next case
        // changes the cameras.
        engine::DestroyImmediate(&client->gameObject());
    }
}

TEST_F(ServerBehaviourTest, EndingTheLinkWaitsForTheServiceOffTheMainThread) {
    // The face switched off mid-ride, with a service slow to answer the close: the frame in
    // which the client goes ends while the goodbye still waits, on the closer's thread.
    TestClient* client = Streaming();
    session.peer.PauseReading();
    // A read already under way may take one more message: a few frames go first, so the
    // close waits unread behind them.
    for (int i = 0; i < 3; ++i) {
        // A step of one second makes a picture due in each of these frames; the short sleep gives
        // the network thread real time to send it.
        runtime->Frame(1.0f);
        std::this_thread::sleep_for(20ms);
    }
    engine::Destroy(&client->gameObject());
    // Destroy takes effect during a frame, so this is the one in which the client goes and its
    // link is handed to the closer.
    runtime->Frame(1.0f / 60.0f);
    const auto* closer = runtime->FindSystem<engine::BackgroundCloser>();
    ASSERT_NE(closer, nullptr);
    EXPECT_TRUE(closer->busy()) << "the frame did not wait for the service";
    // A timeout of 0 just looks at the current state: the peer has not read the close yet and
    // still counts the client as connected.
    EXPECT_FALSE(session.peer.WaitDisconnected(0ms));

    session.peer.ResumeReading();
    EXPECT_TRUE(session.peer.WaitDisconnected(5s)) << "the close is answered and the link ends";
    // A limit in real time, so a closer that never finishes fails the check below instead of
    // hanging the test.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (closer->busy() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(1ms);
    EXPECT_FALSE(closer->busy()) << "and the closer is done with it";
}

TEST_F(ServerBehaviourTest, SurvivesSceneLoadsAndQuittingClosesTheLink) {
    runtime->scenes().SetSceneList({{"first", ""}, {"second", ""}});
    runtime->scenes().LoadSceneNow(0);
    TestClient* client = Streaming();
    // Lets the test ask after the scene change whether the client still exists, which a plain
    // pointer could not tell.
    engine::Ref<TestClient> ref(client);
    // The client belongs to the persistent scene, not to the one loaded above, and so is not
    // unloaded with it.
    EXPECT_EQ(client->gameObject().scene(), &runtime->scenes().persistentScene());

    runtime->scenes().LoadSceneNow(1);
    // 70 updates are 1.17 s of game time, so exactly one more picture is due.
    session.RunFrames(*runtime, 70);
    ASSERT_TRUE(ref);
    EXPECT_EQ(client->state(), State::Streaming);
    EXPECT_EQ(client->framesSent(), 2) << "still streaming in the next scene";

    runtime.reset();  // quit: the camera stops and the close is waited for
    // The close is over by the time reset returns; the short wait leaves the peer's thread time to
    // record it.
    EXPECT_TRUE(session.peer.WaitDisconnected(100ms)) << "the link was closed before quitting finished";
}

}  // namespace
