#pragma once
// A secure WebSocket client. The connection runs on an I/O thread of its own; everything it
// reports waits in a queue until the owner calls DispatchMessageQueue() on the main thread,
// so handlers never run concurrently with the game. Sending only queues the text and never
// waits for the network.
//
// Only wss:// is accepted. The server's chain is verified against the system trust store
// plus an optional CA file, with SNI and a host-name (or IP address) check; connect and
// handshake have timeouts and incoming messages a size limit. Every failure ends as exactly
// one error or close event.

#include "engine/core/Event.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebSocketOptions {
    /// A PEM file of extra trusted certificates (a local service's own CA); empty for none.
    std::string caFile;
    /// TCP connect (name resolution included).
    std::chrono::milliseconds connectTimeout{5000};
    /// TLS and WebSocket handshakes together.
    std::chrono::milliseconds handshakeTimeout{5000};
    /// Larger incoming messages end the connection with an error.
    std::size_t maxMessageBytes = 1024 * 1024;
};

/// The parts of a wss:// URL. Parse() yields nothing for anything else.
struct WebSocketUrl {
    std::string host;    // without the brackets of an IPv6 literal
    std::string port;    // "443" when the URL names none
    std::string target;  // path and query, "/" at least

    /// When it yields nothing and `whyNot` is given, says what is wrong, in words.
    static std::optional<WebSocketUrl> Parse(std::string_view url, std::string* whyNot = nullptr);
    /// `url` fit for a log line: any user name and password replaced by "***", escaped.
    static std::string ForLog(std::string_view url);
};

enum class WebSocketState { initial, connecting, open, closing, closed };

class WebSocket {
public:
    explicit WebSocket(std::string url, WebSocketOptions options = {});
    /// Closes the connection (bounded wait) and joins the I/O thread. Events still queued are
    /// dropped.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    /// Raised from DispatchMessageQueue() only.
    Event<> onOpen;
    Event<const std::string&> onMessage;
    Event<const std::string&> onError;
    /// The close code the peer sent (1005 when it sent none, 1006 when the link dropped).
    Event<int> onClose;

    /// Starts resolving, connecting and both handshakes in the background. Once per socket;
    /// a second call does nothing.
    void Connect();
    /// Queues a text message. Ignored (with a warning the first time) unless open.
    void SendText(std::string text);
    /// Queues a text message of which only the newest matters (a camera frame). While one
    /// such message waits behind the one being written, a newer one takes its place and the
    /// older is dropped, so a peer that stops reading costs at most two of them in memory.
    /// Ignored unless open, like SendText.
    void SendLatest(std::string text);
    /// How many SendLatest messages a newer one replaced before they were written.
    std::int64_t replacedMessages() const;
    /// Starts a normal close; onClose follows through the dispatch.
    void Close();
    /// Waits until the connection has ended, at most `timeout`; true when it has.
    bool WaitForClose(std::chrono::milliseconds timeout);

    /// Raises every queued event, in order, on the calling thread.
    void DispatchMessageQueue();

    WebSocketState state() const;
    const std::string& url() const { return url_; }
    /// Bytes queued for sending and not yet written.
    std::size_t pendingSendBytes() const;

private:
    void Send(std::string text, bool replaceable);

    struct Impl;
    std::string url_;
    std::string loggedUrl_;  // url_ without credentials, escaped
    std::unique_ptr<Impl> impl_;
};

/// Text for a WebSocket close code, for log lines ("normal", "going away", ...).
std::string_view CloseCodeName(int code);

}  // namespace engine
