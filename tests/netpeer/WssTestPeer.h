#pragma once
// A secure WebSocket server on loopback for tests: it plays the service side of a link. It
// runs on a thread of its own, records every text message it receives, and sends, closes or
// drops on request. One client at a time (a new connection replaces the old one).

#include "tests/netpeer/TestCertificates.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testpeer {

class WssTestPeer {
public:
    /// Listens on 127.0.0.1 at a free port with the given certificate.
    explicit WssTestPeer(const ServerIdentity& identity);
    ~WssTestPeer();
    WssTestPeer(const WssTestPeer&) = delete;
    WssTestPeer& operator=(const WssTestPeer&) = delete;

    int port() const;
    /// "wss://<host>:<port>/".
    std::string url(const std::string& host = "127.0.0.1") const;

    /// Runs on the peer's thread for every text message after it is recorded; it may Send.
    void SetResponder(std::function<void(const std::string& text)> responder);

    /// The next message not yet taken, waiting at most `timeout` for it.
    std::optional<std::string> NextMessage(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// Every message received so far, in order.
    std::vector<std::string> messages() const;
    /// Waits until a client has completed the WebSocket handshake.
    bool WaitConnected(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// Waits until the client's connection has ended (close handshake or drop).
    bool WaitDisconnected(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    /// Stops taking messages off the connection (a service that no longer reads; a read
    /// already under way still takes its one message): what the client sends piles up in the
    /// sockets' buffers until they are full.
    void PauseReading();
    /// Takes messages again, those that piled up first.
    void ResumeReading();

    void Send(std::string text);
    /// A close handshake with this code.
    void Close(int code = 1000);
    /// Drops the TCP connection without any close frame.
    void Drop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A port on 127.0.0.1 that accepts TCP connections but never answers: a client's TLS
/// handshake stalls there until its timeout.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

/// A port on 127.0.0.1 where nothing listens (connections are refused).
int UnusedPort();

}  // namespace testpeer
