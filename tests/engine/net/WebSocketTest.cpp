#include "engine/net/WebSocket.h"

#include "tests/netpeer/WssTestPeer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;
using testpeer::TestCertificates;
using testpeer::WssTestPeer;

/// What a socket reported through its dispatch, in order.
struct Recorder {
    std::vector<std::string> events;
    explicit Recorder(WebSocket& ws) {
        ws.onOpen.Subscribe([this] { events.push_back("open"); });
        ws.onMessage.Subscribe([this](const std::string& text) { events.push_back("message:" + text); });
        ws.onError.Subscribe([this](const std::string& text) { events.push_back("error:" + text); });
        ws.onClose.Subscribe([this](int code) { events.push_back("close:" + std::to_string(code)); });
    }
    bool Ended() const {
        for (auto& e : events)
            if (e.rfind("error:", 0) == 0 || e.rfind("close:", 0) == 0) return true;
        return false;
    }
};

/// Dispatches like a frame loop would until `done` holds; bounded so a fault cannot hang.
template <class Pred>
bool PumpUntil(WebSocket& ws, Pred done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        ws.DispatchMessageQueue();
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

struct WebSocketTest : ::testing::Test {
    TestCertificates certs;
    WebSocketOptions Trusting() const {
        WebSocketOptions options;
        options.caFile = certs.caFile().string();
        return options;
    }
};

TEST(WebSocketUrl, AcceptsOnlySecureUrls) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        const char* port;
        const char* target;
    };
    const Case cases[] = {
        {"wss://127.0.0.1:8443/", true, "127.0.0.1", "8443", "/"},
        {"WSS://Example.org", true, "Example.org", "443", "/"},
        {"wss://[::1]:9000/stream?x=1#frag", true, "::1", "9000", "/stream?x=1"},
        {"wss://host?q", true, "host", "443", "/?q"},
        {"ws://127.0.0.1:8443/", false, "", "", ""},
        {"https://127.0.0.1/", false, "", "", ""},
        {"wss://", false, "", "", ""},
        {"wss://host:0/", false, "", "", ""},
        {"wss://host:70000/", false, "", "", ""},
        {"wss://host:12ab/", false, "", "", ""},
        {"wss://host:/", false, "", "", ""},
        {"wss://user:secret@host/", false, "", "", ""},
        {"wss://user:se/cret@host/", false, "", "", ""},
        {"wss://[::1/", false, "", "", ""},
        {"wss://ho st/", false, "", "", ""},
    };
    for (const Case& c : cases) {
        auto parsed = WebSocketUrl::Parse(c.url);
        ASSERT_EQ(parsed.has_value(), c.ok) << c.url;
        if (!parsed) continue;
        EXPECT_EQ(parsed->host, c.host) << c.url;
        EXPECT_EQ(parsed->port, c.port) << c.url;
        EXPECT_EQ(parsed->target, c.target) << c.url;
    }
}

TEST(WebSocketUrl, LogsUrlsWithoutCredentialsOrControlCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"wss://127.0.0.1:8443/a?b", "wss://127.0.0.1:8443/a?b"},
        {"wss://user:secret@host/", "wss://***@host/"},
        {"wss://user:se/cr@t@host:9/x", "wss://***@host:9/x"},  // a '/' or '@' inside the password
        {"user:secret@host", "***@host"},
        {"wss://host/?mail=a@b", "wss://host/?mail=a@b"},
        {"wss://ho\x1b[2Jst/\n", "wss://ho\\x1b[2Jst/\\n"},
    };
    for (auto [url, shown] : cases) EXPECT_EQ(WebSocketUrl::ForLog(url), shown) << url;
}

TEST_F(WebSocketTest, TalksBothWaysAndRaisesEventsOnlyFromTheDispatch) {
    WssTestPeer peer(certs.Issue({"127.0.0.1"}));
    peer.SetResponder([&peer](const std::string& text) { peer.Send("echo " + text); });
    WebSocket ws(peer.url(), Trusting());
    Recorder recorder(ws);

    ws.Connect();
    ASSERT_TRUE(peer.WaitConnected());
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(recorder.events.empty()) << "nothing is raised outside the dispatch";
    ASSERT_TRUE(PumpUntil(ws, [&] { return !recorder.events.empty(); }));
    EXPECT_EQ(recorder.events.front(), "open");
    EXPECT_EQ(ws.state(), WebSocketState::open);

    ws.SendText("one");
    ws.SendText(R"({"message":"two"})");
    EXPECT_EQ(peer.NextMessage(), "one");
    EXPECT_EQ(peer.NextMessage(), R"({"message":"two"})");
    ASSERT_TRUE(PumpUntil(ws, [&] { return recorder.events.size() == 3; }));
    EXPECT_EQ(recorder.events[1], "message:echo one");
    EXPECT_EQ(recorder.events[2], R"(message:echo {"message":"two"})");

    ws.Close();
    ASSERT_TRUE(ws.WaitForClose(5s));
    ws.DispatchMessageQueue();
    EXPECT_EQ(recorder.events.back(), "close:1000");
    EXPECT_TRUE(peer.WaitDisconnected());

    ws.SendText("after close");  // dropped with a warning, never sent
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(peer.messages().size(), 2u);
}

TEST_F(WebSocketTest, ClosingWhileStillConnectingEndsWithACloseAndNoOpen) {
    testpeer::SilentPort silent;
    WebSocket ws("wss://127.0.0.1:" + std::to_string(silent.port()) + "/", Trusting());
    Recorder recorder(ws);
    ws.Connect();
    std::this_thread::sleep_for(50ms);
    ws.Close();
    ASSERT_TRUE(ws.WaitForClose(5s));
    ws.DispatchMessageQueue();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"close:1000"}));
}

// Every way a link can fail ends in exactly one error or close event with a telling text.
TEST_F(WebSocketTest, FaultsEndInOneErrorOrClose) {
    const auto trusted = certs.Issue({"127.0.0.1", "localhost"});
    const auto selfSigned = certs.Issue({"127.0.0.1"}, false);
    const auto otherHost = certs.Issue({"service.example"});
    const auto localhostOnly = certs.Issue({"localhost"});
    testpeer::SilentPort silent;

    struct Case {
        const char* name;
        const testpeer::ServerIdentity* identity;  // nullptr: no peer
        std::string url;                           // "" = the peer's url for `host`
        std::function<void(WssTestPeer&)> afterOpen;
        std::string expected;  // prefix of the last event
        std::string detail;    // text the event must contain
        bool withCa = true;
        std::string host = "127.0.0.1";
    };
    const std::string big(2 * 1024 * 1024, 'x');
    const std::vector<Case> cases = {
        {"unreachable port",
         nullptr,
         "wss://127.0.0.1:" + std::to_string(testpeer::UnusedPort()) + "/",
         {},
         "error:",
         "connect failed"},
        {"plain ws url", nullptr, "ws://127.0.0.1:1/", {}, "error:", "not a secure WebSocket URL"},
        {"self-signed certificate", &selfSigned, "", {}, "error:", "certificate verify failed"},
        {"trusted only by the CA file", &trusted, "", {}, "error:", "certificate verify failed", false},
        {"wrong host name", &otherHost, "", {}, "error:", "hostname mismatch", true, "localhost"},
        {"wrong address", &localhostOnly, "", {}, "error:", "IP address mismatch"},
        {"no TLS answer",
         nullptr,
         "wss://127.0.0.1:" + std::to_string(silent.port()) + "/",
         {},
         "error:",
         "TLS handshake timed out"},
        {"server closes", &trusted, "", [](WssTestPeer& p) { p.Close(1001); }, "close:1001", ""},
        {"server drops the link", &trusted, "", [](WssTestPeer& p) { p.Drop(); }, "close:1006", ""},
        {"2 MiB message", &trusted, "", [&big](WssTestPeer& p) { p.Send(big); },
         "error:", "larger than 1048576"},
        // WebSocket text must be UTF-8: the link is failed, as the protocol asks.
        {"text that is not UTF-8", &trusted, "", [](WssTestPeer& p) { p.Send("ok \xff\xfe"); },
         "error:", "receive failed"},
        {"missing CA file", &trusted, "", {}, "error:", "\"/nonexistent/ca.pem\": there is no such file"},
        {"CA file is a folder", &trusted, "", {}, "error:", "it is a folder, not a file"},
        {"CA file holds no certificate", &trusted, "", {}, "error:", "holds no certificate in PEM form"},
        {"credentials in the URL",
         nullptr,
         "wss://user:secret@127.0.0.1:1/",
         {},
         "error:",
         "cannot connect to \"wss://***@127.0.0.1:1/\": a user name or password in the URL is not supported"},
    };
    const std::filesystem::path folder = certs.caFile().parent_path();
    const std::filesystem::path garbage = folder / "not-a-ca.pem";
    std::ofstream(garbage) << "hello\n";
    const std::map<std::string, std::string> caFiles = {{"missing CA file", "/nonexistent/ca.pem"},
                                                        {"CA file is a folder", folder.string()},
                                                        {"CA file holds no certificate", garbage.string()}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<WssTestPeer> peer;
        if (c.identity) peer.emplace(*c.identity);
        std::string url = c.url;
        if (url.empty()) url = peer->url(c.host);
        WebSocketOptions options = c.withCa ? Trusting() : WebSocketOptions{};
        if (auto ca = caFiles.find(c.name); ca != caFiles.end()) options.caFile = ca->second;
        options.handshakeTimeout = 500ms;
        options.connectTimeout = 2s;

        testsupport::LogCapture log;
        WebSocket ws(url, options);
        Recorder recorder(ws);
        ws.Connect();
        if (c.afterOpen) {
            ASSERT_TRUE(PumpUntil(ws, [&] { return !recorder.events.empty(); }));
            ASSERT_EQ(recorder.events.front(), "open");
            c.afterOpen(*peer);
        }
        ASSERT_TRUE(PumpUntil(ws, [&] { return recorder.Ended(); }));
        ASSERT_TRUE(ws.WaitForClose(5s)) << "the I/O thread ends by itself";
        ws.DispatchMessageQueue();
        const std::string& last = recorder.events.back();
        EXPECT_EQ(last.rfind(c.expected, 0), 0u) << last;
        EXPECT_NE(last.find(c.detail), std::string::npos) << last;
        int terminal = 0;
        for (auto& e : recorder.events) terminal += (e.rfind("error:", 0) == 0 || e.rfind("close:", 0) == 0);
        EXPECT_EQ(terminal, 1);
        EXPECT_EQ(ws.state(), WebSocketState::closed);
        for (auto& [level, line] : log.lines()) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(last.find("secret"), std::string::npos);
    }
}

// A peer that stops reading must not make the client buffer without end: of the messages that
// only matter when new, at most one waits, and the newest goes out when the peer reads again.
TEST_F(WebSocketTest, ANewerLatestMessageReplacesOneThatStillWaits) {
    WssTestPeer peer(certs.Issue({"127.0.0.1"}));
    WebSocket ws(peer.url(), Trusting());
    Recorder recorder(ws);
    ws.Connect();
    ASSERT_TRUE(PumpUntil(ws, [&] { return !recorder.events.empty(); }));
    ASSERT_EQ(recorder.events.front(), "open");

    peer.PauseReading();
    // More than the sockets' buffers on loopback hold, so the first write stalls.
    constexpr int kBulk = 24;
    const std::string bulk(1 << 20, 'b');
    for (int i = 0; i < kBulk; ++i) ws.SendText(bulk);
    for (const char* frame : {"frame 1", "frame 2", "frame 3"}) ws.SendLatest(frame);
    ws.SendText("after");
    ASSERT_TRUE(PumpUntil(ws, [&] { return ws.replacedMessages() == 2; }));
    EXPECT_LE(ws.pendingSendBytes(), kBulk * bulk.size() + std::string("frame 3after").size());

    peer.ResumeReading();
    ASSERT_TRUE(PumpUntil(ws, [&] { return peer.messages().size() == kBulk + 2; }));
    const auto received = peer.messages();
    EXPECT_EQ(received[kBulk], "frame 3") << "only the newest of the waiting frames went out";
    EXPECT_EQ(received[kBulk + 1], "after") << "ordinary messages are never dropped";
    EXPECT_EQ(ws.replacedMessages(), 2);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(peer.messages().size(), kBulk + 2u);
    EXPECT_TRUE(PumpUntil(ws, [&] { return ws.pendingSendBytes() == 0; }));
}

}  // namespace
}  // namespace engine
