/*
 * Runs a TLS WebSocket server on one background thread, plus two helpers that provide a mute port
 * and a free one. Accepting, the two handshakes, reading and writing are a chain of asynchronous
 * steps on a single io_context, each started by the handler of the one before. The session and the
 * pause flag belong to that thread, so the control methods post their work to it instead of
 * touching them. What the test thread reads, such as the received messages and the connected flag,
 * is guarded by the mutex, and the condition variable wakes waiting calls when it changes.
 */
#include "tests/netpeer/WssTestPeer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testpeer {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

namespace {

using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

struct Session {
    explicit Session(tcp::socket socket, ssl::context& tls) : ws(std::move(socket), tls) {}
    Stream ws;
    beast::flat_buffer buffer;
    // The front element is the buffer of the write under way, so it must stay in place until that
    // write completes. Appending to a deque does not move it.
    std::deque<std::string> outgoing;
    bool writing = false;
    bool reading = false;  // a read is pending
    bool open = false;
    bool ended = false;  // was open and is no more
};

}  // namespace

struct WssTestPeer::Impl {
    asio::io_context ioc;
    ssl::context tls{ssl::context::tls_server};
    tcp::acceptor acceptor{ioc};
    std::shared_ptr<Session> session;  // peer thread only
    bool paused = false;               // peer thread only
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> received;
    // Index of the next message NextMessage hands out. Messages are not erased when taken, so
    // messages() can still return the full list.
    std::size_t taken = 0;
    bool connected = false;
    std::function<void(const std::string&)> responder;

    void Accept() {
        acceptor.async_accept([this](const error_code& ec, tcp::socket socket) {
            if (ec) return;
            auto next = std::make_shared<Session>(std::move(socket), tls);
            // Closing the old socket makes its pending operations finish with an error, and their
            // handlers then let go of the old session.
            if (session) {
                error_code ignored;
                beast::get_lowest_layer(session->ws).socket().close(ignored);
            }
            // Set before the handshakes, so that a Send made meanwhile is queued on the connection
            // being opened.
            session = next;
            next->ws.next_layer().async_handshake(
                ssl::stream_base::server, [this, next](const error_code& hec) {
                    if (hec) return;
                    // Raises the limit to 64 MiB, so large messages from a client are received
                    // instead of failing the read.
                    next->ws.read_message_max(64 * 1024 * 1024);
                    next->ws.async_accept([this, next](const error_code& aec) {
                        if (aec) return;
                        next->open = true;
                        next->ws.text(true);
                        // What a test sent while the connection was still opening goes now.
                        if (!next->outgoing.empty() && !next->writing) Write(next);
                        {
                            std::lock_guard lock(mutex);
                            connected = true;
                        }
                        changed.notify_all();
                        Read(next);
                    });
                });
            // Starts the next accept at once, without waiting for this client's handshakes, which
            // is how a later client can replace it.
            Accept();
        });
    }

    // Reads one message, and its handler calls Read again. A pause therefore takes effect here,
    // between messages, and does not cancel a read already pending. The captured pointer keeps the
    // session alive until the handler has run.
    void Read(const std::shared_ptr<Session>& s) {
        if (paused) return;
        s->reading = true;
        s->ws.async_read(s->buffer, [this, s](const error_code& ec, std::size_t) {
            s->reading = false;
            if (ec) return Ended(s);
            std::string text = beast::buffers_to_string(s->buffer.data());
            // Without this the next message would be appended to the text of this one.
            s->buffer.consume(s->buffer.size());
            std::function<void(const std::string&)> respond;
            {
                std::lock_guard lock(mutex);
                received.push_back(text);
                // Copied under the lock but called after it is released, so a responder may use
                // methods that lock the mutex themselves without a deadlock.
                respond = responder;
            }
            changed.notify_all();
            if (respond) respond(text);
            Read(s);
        });
    }

    // May be reached twice for one connection, from Drop and from the read that fails as a result;
    // the open flag lets just the first call through.
    void Ended(const std::shared_ptr<Session>& s) {
        if (!s->open) return;
        s->open = false;
        s->ended = true;
        // A replaced session that ends late must not mark the newer connection as gone.
        if (s != session) return;
        {
            std::lock_guard lock(mutex);
            connected = false;
        }
        changed.notify_all();
    }

    // The stream allows one write at a time. Callers must check that none is under way and that
    // the queue is not empty; the handler then works through the rest.
    void Write(const std::shared_ptr<Session>& s) {
        s->writing = true;
        s->ws.async_write(asio::buffer(s->outgoing.front()), [this, s](const error_code& ec, std::size_t) {
            s->writing = false;
            s->outgoing.pop_front();
            if (ec) return;
            if (!s->outgoing.empty()) Write(s);
        });
    }
};

WssTestPeer::WssTestPeer(const ServerIdentity& identity) : impl_(std::make_unique<Impl>()) {
    impl_->tls.use_certificate_chain_file(identity.certificateFile.string());
    impl_->tls.use_private_key_file(identity.keyFile.string(), ssl::context::pem);
    // Port 0 lets the system choose a free port, which port() reads back from the acceptor.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    impl_->acceptor.open(endpoint.protocol());
    impl_->acceptor.bind(endpoint);
    impl_->acceptor.listen();
    // Queued before the thread starts, because run() returns immediately when the context has no
    // work.
    impl_->Accept();
    impl_->thread = std::thread([this] { impl_->ioc.run(); });
}

WssTestPeer::~WssTestPeer() {
    impl_->ioc.stop();
    // The thread uses impl_ through this object, so it has to finish before the member is
    // destroyed.
    impl_->thread.join();
}

int WssTestPeer::port() const {
    return impl_->acceptor.local_endpoint().port();
}

std::string WssTestPeer::url(const std::string& host) const {
    return "wss://" + host + ":" + std::to_string(port()) + "/";
}

void WssTestPeer::SetResponder(std::function<void(const std::string&)> responder) {
    std::lock_guard lock(impl_->mutex);
    impl_->responder = std::move(responder);
}

std::optional<std::string> WssTestPeer::NextMessage(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    // The predicate also covers a message that arrived before the call, in which case there is no
    // waiting.
    if (!impl_->changed.wait_for(lock, timeout, [this] { return impl_->taken < impl_->received.size(); }))
        return std::nullopt;
    return impl_->received[impl_->taken++];
}

std::vector<std::string> WssTestPeer::messages() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

bool WssTestPeer::WaitConnected(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [this] { return impl_->connected; });
}

bool WssTestPeer::WaitDisconnected(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    // True at once if no client has connected yet, so call it after a connection is known to
    // exist.
    return impl_->changed.wait_for(lock, timeout, [this] { return !impl_->connected; });
}

void WssTestPeer::PauseReading() {
    asio::post(impl_->ioc, [this] { impl_->paused = true; });
}

void WssTestPeer::ResumeReading() {
    asio::post(impl_->ioc, [this] {
        impl_->paused = false;
        auto s = impl_->session;
        // If the read from before the pause is still pending, it carries the loop on by itself.
        // Starting another would put two reads on one stream, which Beast does not allow.
        if (s && s->open && !s->reading) impl_->Read(s);
    });
}

void WssTestPeer::Send(std::string text) {
    asio::post(impl_->ioc, [this, text = std::move(text)]() mutable {
        // Messages sent before any client has arrived, or after its connection ended, are
        // discarded.
        auto s = impl_->session;
        // A client may already count itself connected while this side is still opening:
        // hold the message for the opening connection rather than lose it.
        if (!s || s->ended) return;
        s->outgoing.push_back(std::move(text));
        if (s->open && !s->writing) impl_->Write(s);
    });
}

void WssTestPeer::Close(int code) {
    asio::post(impl_->ioc, [this, code] {
        auto s = impl_->session;
        if (!s || !s->open) return;
        s->ws.async_close(websocket::close_reason(static_cast<std::uint16_t>(code)),
                          [](const error_code&) {});
    });
}

void WssTestPeer::Drop() {
    asio::post(impl_->ioc, [this] {
        auto s = impl_->session;
        if (!s) return;
        error_code ignored;
        auto& socket = beast::get_lowest_layer(s->ws).socket();
        socket.set_option(asio::socket_base::linger(true, 0), ignored);  // a reset, not a FIN
        socket.close(ignored);
        // Called directly because no read may be pending while reading is paused, and then nothing
        // else would report the end.
        impl_->Ended(s);
    });
}

// The socket listens but accept is never called. The system completes the TCP connection from the
// backlog, so a client gets through and then waits in vain for TLS bytes.
SilentPort::SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 4) != 0)
        throw std::runtime_error("SilentPort: cannot listen on loopback");
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    // The bind asked for port 0, so the actual number is known after getsockname; it comes in
    // network byte order.
    port_ = ntohs(address.sin_port);
}

SilentPort::~SilentPort() {
    if (fd_ >= 0) ::close(fd_);
}

int UnusedPort() {
    // Bind to a free port and let it go again: nothing listens there afterwards.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace testpeer
