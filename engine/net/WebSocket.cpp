// The only translation unit that sees Beast, Asio and OpenSSL: they are slow to compile, and
// nothing above the header needs to know how the link is made.

#include "engine/net/WebSocket.h"

#include "engine/core/Log.h"
#include "engine/net/UntrustedText.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

namespace engine {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using boost::system::error_code;

std::optional<WebSocketUrl> WebSocketUrl::Parse(std::string_view url, std::string* whyNot) {
    auto fail = [whyNot](std::string_view reason) -> std::optional<WebSocketUrl> {
        if (whyNot) *whyNot = reason;
        return std::nullopt;
    };
    constexpr std::string_view kScheme = "wss://";
    constexpr std::string_view kNotSecure = "it is not a secure WebSocket URL (wss://host[:port][/path])";
    if (url.size() < kScheme.size()) return fail(kNotSecure);
    for (std::size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return fail(kNotSecure);
    std::string_view rest = url.substr(kScheme.size());
    // With no delimiter find_first_of returns npos, which min turns into the length of the rest:
    // all of it is authority and the target is empty.
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = rest.substr(authorityEnd);
    // Credentials in a URL would travel and be logged in the clear; they are not supported.
    if (authority.find('@') != std::string_view::npos)
        return fail("a user name or password in the URL is not supported");
    if (authority.empty()) return fail("it names no host");
    // A fragment is meant for the client alone and is no part of a request, so it is dropped
    // instead of sent.
    if (const auto hash = target.find('#'); hash != std::string_view::npos) target = target.substr(0, hash);

    WebSocketUrl out;
    std::string_view portText;
    bool hasPort = false;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        // close == 1 is the empty pair "[]".
        if (close == std::string_view::npos || close == 1)
            return fail("its IPv6 address is not closed by ']'");
        out.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return fail("something other than a port follows its IPv6 address");
            portText = after.substr(1);
            hasPort = true;
        }
    } else {
        // The first colon ends the host, so an IPv6 address without brackets is refused: "fe80::1"
        // gives the host "fe80" and the port text ":1", which is not a number.
        const auto colon = authority.find(':');
        out.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            hasPort = true;
        }
    }
    if (out.host.empty()) return fail("it names no host");
    for (char c : out.host)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return fail("its host name holds spaces or control characters");
    // hasPort tells "host:" from "host": the first has an empty port and is refused, the second
    // gets the default.
    if (hasPort) {
        int port = 0;
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // from_chars stops at the first character that does not fit, so the end has to be compared
        // as well: "80a" parses as 80 but leaves "a" over.
        if (portText.empty() || ec != std::errc() || end != portText.data() + portText.size() || port < 1 ||
            port > 65535)
            return fail("its port is not a number from 1 to 65535");
        // Writing the number back drops leading zeros: "0443" becomes "443", which the comparison
        // with the default port in OnTlsReady relies on.
        out.port = std::to_string(port);
    } else {
        out.port = "443";
    }
    out.target = target.empty() ? "/" : std::string(target);
    // A request target has to start with a path, so "?x=1" becomes "/?x=1".
    if (out.target.front() == '?') out.target.insert(out.target.begin(), '/');
    return out;
}

// Works on text that Parse has not seen or has refused, since the constructor calls it first; it
// therefore assumes no valid form.
std::string WebSocketUrl::ForLog(std::string_view url) {
    // Whatever stands before the last '@' ahead of the path's query is taken for credentials,
    // even where a badly written URL puts a '/' inside the password.
    std::string shown(url);
    if (const auto scheme = shown.find("://"); scheme != std::string::npos) {
        const std::size_t start = scheme + 3;
        const std::size_t stop = std::min(shown.find_first_of("?#", start), shown.size());
        const std::size_t at = shown.rfind('@', stop == 0 ? 0 : stop - 1);
        if (at != std::string::npos && at >= start) shown.replace(start, at - start, "***");
    } else if (const auto at = shown.rfind('@'); at != std::string::npos) {
        // Without a scheme there is no telling where credentials would start, so everything before
        // the last '@' is hidden.
        shown.replace(0, at, "***");
    }
    return EscapeUntrustedText(shown, 256);
}

// Codes 1005, 1006 and 1015 are reserved for local use and do not travel in a close frame;
// OnReadFailed produces the first two itself. Codes outside the list, such as an application's own
// from 4000 up, give "unknown".
std::string_view CloseCodeName(int code) {
    switch (code) {
        case 1000:
            return "normal";
        case 1001:
            return "going away";
        case 1002:
            return "protocol error";
        case 1003:
            return "unsupported data";
        case 1005:
            return "no status";
        case 1006:
            return "abnormal";
        case 1007:
            return "invalid payload";
        case 1008:
            return "policy violation";
        case 1009:
            return "message too big";
        case 1010:
            return "extension required";
        case 1011:
            return "internal error";
        case 1012:
            return "service restart";
        case 1013:
            return "try again later";
        case 1015:
            return "TLS handshake";
        default:
            return "unknown";
    }
}

namespace {

struct OpenedEvent {};
struct MessageEvent {
    std::string text;
};
struct ErrorEvent {
    std::string text;
};
// A connection ends in either this event or an ErrorEvent, not both; the `reported` flag sees to
// that.
struct ClosedEvent {
    int code;
};
/// A warning from the I/O thread, written to the log by the dispatch on the main thread (log
/// listeners are not made for other threads).
struct NoticeEvent {
    std::string text;
};
using QueuedEvent = std::variant<OpenedEvent, MessageEvent, ErrorEvent, ClosedEvent, NoticeEvent>;

/// Why `file` cannot serve as a CA file, in words, or "" when it looks usable. Checked before
/// OpenSSL reads it: its own messages do not say what is wrong with the file, and a FIFO
/// would block the read.
std::string CaFileProblem(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code overload does not throw, so a path that cannot be examined ends up in the
    // same message as a missing one. Symbolic links are followed, so a link to a regular file
    // passes.
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return "there is no such file";
    if (fs::is_directory(status)) return "it is a folder, not a file";
    if (!fs::is_regular_file(status)) return "it is not a regular file";
    std::ifstream probe(file, std::ios::binary);
    if (!probe) return fmt::format("it cannot be opened for reading ({})", std::strerror(errno));
    return {};
}

// Tells address literals from names without a lookup. An IPv6 address must come without its
// brackets, which is how Parse stores it.
bool IsIpAddress(const std::string& host) {
    error_code ec;
    asio::ip::make_address(host, ec);
    return !ec;
}

/// The peer went away without a close frame: an abnormal close rather than a failure of ours.
bool IsDroppedLink(const error_code& ec) {
    // stream_truncated is a TCP end with no TLS close_notify before it, which is what a peer that
    // simply closes its socket leaves behind.
    return ec == asio::error::eof || ec == ssl::error::stream_truncated ||
           ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
           ec == beast::error::timeout;
}

}  // namespace

// Runs one connection as a chain of handlers on one I/O thread: Start, OnResolved, OnTlsReady,
// then Read and Write, ending in ReportError or ReportClosed. Other threads hand it work through
// asio::post and get results through the atomics and the event queue, so the stream and the write
// queue need no lock.
struct WebSocket::Impl {
    // Also bounds the overshoot: a message can pass maxMessageBytes by at most one such chunk
    // before Read notices.
    static constexpr std::size_t kReadChunk = 64 * 1024;
    using Stream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

    // Declared first so it is destroyed last: every I/O object below belongs to it.
    asio::io_context ioc;
    ssl::context tls{ssl::context::tls_client};
    tcp::resolver resolver{ioc};
    asio::steady_timer deadline{ioc};
    std::unique_ptr<Stream> ws;
    beast::flat_buffer readBuffer;
    struct Outgoing {
        std::string text;
        bool replaceable = false;  // sent by SendLatest
    };
    std::deque<Outgoing> writeQueue;      // I/O thread only; the front is being written
    bool writing = false;                 // I/O thread only
    bool closeRequested = false;          // I/O thread only
    bool reported = false;                // I/O thread only: the one terminal event went out
    unsigned deadlineGeneration = 0;      // I/O thread only
    // Set by the deadline's handler for Failure, which would otherwise see just the error that
    // closing the socket provoked.
    const char* timedOutPhase = nullptr;  // I/O thread only

    std::string url;  // as fit for the log
    WebSocketUrl parsed;
    WebSocketOptions options;
    std::thread thread;
    std::atomic<WebSocketState> state{WebSocketState::initial};
    // Raised in Send on the caller's thread and lowered on the I/O thread once a message is
    // written, replaced or dropped.
    std::atomic<std::size_t> pendingBytes{0};
    std::atomic<std::int64_t> replaced{0};
    bool warnedNotOpen = false;  // main thread only

    mutable std::mutex mutex;
    std::condition_variable endedSignal;
    // Starts as true so that WaitForClose returns at once when Connect was not called or refused
    // the URL.
    bool ended = true;               // guarded by mutex: no I/O thread running
    std::vector<QueuedEvent> queue;  // guarded by mutex

    // Used by the I/O thread, and by Connect itself for a URL that does not parse.
    void Push(QueuedEvent event) {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(event));
    }

    void ReportError(std::string text) {
        // Shutdown makes the pending operations fail, and their handlers come back here or to
        // ReportClosed; the flag keeps those follow-up errors from becoming events.
        if (reported) return;
        reported = true;
        // Set ahead of the Push, so whoever handles the event already sees the closed state.
        state = WebSocketState::closed;
        Push(ErrorEvent{std::move(text)});
        Shutdown();
    }

    void ReportClosed(int code) {
        if (reported) return;
        reported = true;
        state = WebSocketState::closed;
        Push(ClosedEvent{code});
        Shutdown();
    }

    /// Ends whatever is still pending so the I/O thread runs dry and returns.
    void Shutdown() {
        // cancel cannot recall a timer handler that is already queued; the new generation makes it
        // return without effect.
        ++deadlineGeneration;
        deadline.cancel();
        resolver.cancel();
        // ws is still null when SetUpTls fails on the CA file.
        if (ws) {
            error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
        }
        // The queue itself stays: a write still in flight may point into its front.
        pendingBytes = 0;
    }

    /// Closes the socket if `phase` has not finished within `timeout`.
    void Arm(std::chrono::milliseconds timeout, const char* phase) {
        const unsigned generation = ++deadlineGeneration;
        deadline.expires_after(timeout);
        deadline.async_wait([this, generation, phase](const error_code& ec) {
            // Arm, Disarm and Shutdown each raise the generation. The connect deadline holds 1,
            // Disarm makes it 2 and the TLS deadline 3, so a connect timer that fires late finds 3
            // and leaves the handshake alone.
            if (ec || generation != deadlineGeneration) return;
            timedOutPhase = phase;
            // The "connect" phase may be waiting for the resolver or for the socket, so both are
            // ended. The pending step then completes with an error, and its handler does the
            // reporting.
            resolver.cancel();
            error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
        });
    }
    void Disarm() {
        ++deadlineGeneration;
        deadline.cancel();
    }

    std::string Failure(const char* phase, const error_code& ec) {
        // Must come first: after a timeout, `ec` describes the aborted operation and not the
        // cause.
        if (timedOutPhase) return fmt::format("{} timed out", timedOutPhase);
        std::string text = fmt::format("{} failed: {}", phase, ec.message());
        if (ws && ec.category() == asio::error::get_ssl_category()) {
            // OpenSSL's message says just that verification failed; the verify result adds why,
            // for instance an expired certificate. It is X509_V_OK when the handshake failed for
            // another reason.
            const long verify = SSL_get_verify_result(ws->next_layer().native_handle());
            if (verify != X509_V_OK) text += fmt::format(" ({})", X509_verify_cert_error_string(verify));
        }
        return text;
    }

    // Returns false after having reported the error itself, so Start has nothing more to do than
    // return.
    bool SetUpTls() {
        tls.set_verify_mode(ssl::verify_peer);
        SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
        error_code ec;
        // A failure here is no more than a notice, because the CA file may still supply the trust.
        // With neither, the handshake fails on verification.
        tls.set_default_verify_paths(ec);
        if (ec)
            Push(NoticeEvent{
                fmt::format("the system's trusted certificates could not be loaded: {}", ec.message())});
        // The file's certificates are added to the system's and do not replace them.
        if (!options.caFile.empty()) {
            std::string problem = CaFileProblem(options.caFile);
            if (problem.empty()) {
                tls.load_verify_file(options.caFile, ec);
                if (ec) problem = "it holds no certificate in PEM form that can be read";
            }
            if (!problem.empty()) {
                ReportError(fmt::format("cannot use the CA file \"{}\": {}",
                                        EscapeUntrustedText(options.caFile, 256), problem));
                return false;
            }
        }
        // An SSL object takes over the context's settings when it is created, so the verify mode
        // and the minimum version have to be set before this line.
        ws = std::make_unique<Stream>(ioc, tls);
        SSL* handle = ws->next_layer().native_handle();
        X509_VERIFY_PARAM* param = SSL_get0_param(handle);
        // A wildcard has to be a whole label: "*" can stand for one, "w*" cannot.
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        if (IsIpAddress(parsed.host)) {
            // Server names in SNI are host names only; an address literal is checked
            // against the certificate's IP entries instead.
            X509_VERIFY_PARAM_set1_ip_asc(param, parsed.host.c_str());
        } else {
            // The first call tells the server which host is wanted, so it can pick the
            // certificate; the second has the certificate checked against that name. Chain
            // verification alone would accept a valid certificate of another host.
            SSL_set_tlsext_host_name(handle, parsed.host.c_str());
            SSL_set1_host(handle, parsed.host.c_str());
        }
        ws->read_message_max(0);  // no limit of Beast's own: Read() enforces ours
        // Each message goes out as a single frame.
        ws->auto_fragment(false);
        return true;
    }

    void Start() {
        if (!SetUpTls()) return;
        // One deadline covers name resolution and the TCP connect together; it is disarmed once
        // the connect has succeeded.
        Arm(options.connectTimeout, "connect");
        resolver.async_resolve(parsed.host, parsed.port,
                               [this](const error_code& ec, const tcp::resolver::results_type& results) {
                                   // Checked before `ec` here and in the later steps: BeginClose
                                   // makes the pending step fail, and that must count as a normal
                                   // close and not as an error.
                                   if (closeRequested) return ReportClosed(1000);
                                   if (ec) return ReportError(Failure("name resolution", ec));
                                   OnResolved(results);
                               });
    }

    void OnResolved(const tcp::resolver::results_type& results) {
        // Tries the resolved endpoints in turn until one accepts, all within what is left of the
        // connect deadline.
        asio::async_connect(beast::get_lowest_layer(*ws).socket(), results,
                            [this](const error_code& ec, const tcp::endpoint&) {
                                if (closeRequested) return ReportClosed(1000);
                                if (ec) return ReportError(Failure("connect", ec));
                                Disarm();
                                Arm(options.handshakeTimeout, "TLS handshake");
                                ws->next_layer().async_handshake(
                                    ssl::stream_base::client, [this](const error_code& hec) {
                                        if (closeRequested) return ReportClosed(1000);
                                        if (hec) return ReportError(Failure("TLS handshake", hec));
                                        // No deadline of ours is armed after this; the stream's
                                        // own timeouts, set in OnTlsReady, take over.
                                        Disarm();
                                        OnTlsReady();
                                    });
                            });
    }

    void OnTlsReady() {
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = options.handshakeTimeout;  // also bounds the closing handshake
        // With no idle timeout and no pings, a link may stay silent for any length of time.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        ws->set_option(timeouts);
        ws->set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "moodslope");
        }));
        // Parse removed the brackets of an IPv6 address and the Host header needs them back: "::1"
        // with port "8443" gives "[::1]:8443". The default port is left out.
        std::string host = parsed.host.find(':') != std::string::npos ? "[" + parsed.host + "]" : parsed.host;
        if (parsed.port != "443") host += ":" + parsed.port;
        ws->async_handshake(host, parsed.target, [this](const error_code& ec) {
            if (closeRequested) return ReportClosed(1000);
            if (ec) return ReportError(Failure("WebSocket handshake", ec));
            ws->text(true);
            // Set before the event, so that an onOpen handler can already send.
            state = WebSocketState::open;
            Push(OpenedEvent{});
            Read();
            if (!writeQueue.empty() && !writing) Write();
        });
    }

    /// On the I/O thread: queues `text`, or lets it take the place of a replaceable message
    /// that still waits.
    void Enqueue(std::string text, bool replaceable) {
        if (reported) {
            pendingBytes =
                0;  // nothing will be written any more; Shutdown may have run before the count grew
            return;
        }
        if (closeRequested) {
            // Send counted these bytes before posting; a message that will not be queued has to
            // give them back.
            pendingBytes -= text.size();
            return;
        }
        if (replaceable) {
            // The front is on the wire already when a write is running; only what waits behind
            // it can go.
            const auto waiting = writeQueue.begin() + (writing ? 1 : 0);
            // At most one replaceable message waits here, since every new one removes its
            // predecessor.
            const auto older = std::find_if(waiting, writeQueue.end(), [](auto& m) { return m.replaceable; });
            if (older != writeQueue.end()) {
                pendingBytes -= older->text.size();
                writeQueue.erase(older);
                ++replaced;
            }
        }
        // The newcomer goes to the end and not into the gap: with A being written and L1 and B
        // waiting, SendLatest of L2 leaves A, B, L2. It therefore never overtakes a message sent
        // before it.
        writeQueue.push_back({std::move(text), replaceable});
        if (!writing) Write();
    }

    void Read() {
        // Read in pieces and count them ourselves: a message over the limit ends the link at
        // once, without buffering the rest of what the peer announced.
        ws->async_read_some(readBuffer, kReadChunk, [this](const error_code& ec, std::size_t) {
            if (ec) return OnReadFailed(ec);
            // readBuffer holds all of the message received so far. With a limit of 100000 bytes, a
            // first chunk of 65536 passes and a second full one makes 131072 and ends the link.
            if (readBuffer.size() > options.maxMessageBytes)
                return ReportError(
                    fmt::format("an incoming message was larger than {} bytes", options.maxMessageBytes));
            if (!ws->is_message_done()) return Read();
            if (ws->got_text()) {
                Push(MessageEvent{beast::buffers_to_string(readBuffer.data())});
            } else {
                Push(NoticeEvent{fmt::format("ignoring a binary message of {} bytes", readBuffer.size())});
            }
            // Emptied after each message, or the next one would be appended to it and counted
            // against the limit together with it.
            readBuffer.consume(readBuffer.size());
            // A read has to stay pending while the link is open: Beast answers pings and notices
            // the peer's close frame during reads.
            Read();
        });
    }

    void OnReadFailed(const error_code& ec) {
        // Tested first so that the peer's own code is passed on even when we asked for the close.
        // A close frame without a code becomes 1005.
        if (ec == websocket::error::closed) {
            const int code = ws->reason().code;
            return ReportClosed(code == websocket::close_code::none ? 1005 : code);
        }
        // After BeginClose, other read errors are a consequence of closing and count as a normal
        // end.
        if (closeRequested) return ReportClosed(1000);
        if (IsDroppedLink(ec)) return ReportClosed(1006);
        ReportError(fmt::format("receive failed: {}", ec.message()));
    }

    // Beast allows one write at a time, which `writing` and the call from the handler ensure. The
    // message stays at the front until the handler runs, because the buffer refers to its text and
    // does not copy it.
    void Write() {
        writing = true;
        ws->async_write(asio::buffer(writeQueue.front().text), [this](const error_code& ec, std::size_t) {
            writing = false;
            if (ec) {
                // During a close, the handler of async_close or the failing read reports the end.
                if (reported || closeRequested) return;
                if (IsDroppedLink(ec)) return ReportClosed(1006);
                return ReportError(fmt::format("send failed: {}", ec.message()));
            }
            // Shutdown has already set pendingBytes to 0; subtracting now would wrap the unsigned
            // count.
            if (reported) return;
            pendingBytes -= writeQueue.front().text.size();
            writeQueue.pop_front();
            // Once a close is requested the rest of the queue is not sent; only the message
            // already being written is finished.
            if (!writeQueue.empty() && !closeRequested) Write();
        });
    }

    // The first call decides; repeated closes, and those after the end, do nothing.
    void BeginClose() {
        if (reported || closeRequested) return;
        closeRequested = true;
        if (state != WebSocketState::open) {
            // Still connecting: abandon the pending step; its handler reports the close.
            state = WebSocketState::closing;
            resolver.cancel();
            error_code ignored;
            if (ws) beast::get_lowest_layer(*ws).socket().close(ignored);
            return;
        }
        state = WebSocketState::closing;
        ws->async_close(websocket::close_code::normal, [this](const error_code& ec) {
            // A link that drops or is aborted while closing has reached the same end, so it is not
            // worth a warning.
            if (ec && !IsDroppedLink(ec) && ec != asio::error::operation_aborted)
                Push(NoticeEvent{fmt::format("closing failed: {}", ec.message())});
            // The pending read usually ends at about the same time and reports as well; whichever
            // handler comes first sets the code.
            ReportClosed(1000);
        });
    }
};

// The log form is made from url_ because `url` has been moved from by then. Nothing touches the
// network before Connect.
WebSocket::WebSocket(std::string url, WebSocketOptions options)
    : url_(std::move(url)), loggedUrl_(WebSocketUrl::ForLog(url_)), impl_(std::make_unique<Impl>()) {
    impl_->url = loggedUrl_;
    impl_->options = std::move(options);
}

WebSocket::~WebSocket() {
    if (impl_->thread.joinable()) {
        Close();
        // The closing handshake may itself take up to handshakeTimeout; the extra 500 ms let that
        // timeout run its course before the link is dropped.
        if (!WaitForClose(impl_->options.handshakeTimeout + std::chrono::milliseconds(500)))
            Log::Warning("WebSocket {}: the connection did not close in time; dropping it", loggedUrl_);
        // stop makes run return even with handlers pending. The join must come before impl_ is
        // freed, since the thread and its handlers hold a plain reference to it.
        impl_->ioc.stop();
        impl_->thread.join();
    }
}

void WebSocket::Connect() {
    Impl& impl = *impl_;
    // An object makes one connection: after a close or an error the state does not return to
    // initial, and further calls do nothing.
    if (impl.state != WebSocketState::initial) return;
    impl.state = WebSocketState::connecting;
    std::string whyNot;
    auto parsed = WebSocketUrl::Parse(url_, &whyNot);
    if (!parsed) {
        // These fields belong to the I/O thread, but none has been started on this path. The
        // caller learns of the bad URL from the next dispatch, like any other error.
        impl.reported = true;
        impl.state = WebSocketState::closed;
        impl.Push(ErrorEvent{fmt::format("cannot connect to \"{}\": {}", loggedUrl_, whyNot)});
        return;
    }
    impl.parsed = std::move(*parsed);
    {
        std::lock_guard lock(impl.mutex);
        // Has to happen before the thread starts, or a connection that ends quickly could have its
        // `ended = true` overwritten.
        impl.ended = false;
    }
    // Posted before the thread runs, because run returns at once when it finds no work.
    asio::post(impl.ioc, [&impl] { impl.Start(); });
    impl.thread = std::thread([&impl] {
        // Returns once no operation is pending, which is what Shutdown brings about after the
        // terminal event.
        impl.ioc.run();
        std::lock_guard lock(impl.mutex);
        impl.ended = true;
        impl.endedSignal.notify_all();
    });
}

void WebSocket::SendText(std::string text) {
    Send(std::move(text), false);
}

void WebSocket::SendLatest(std::string text) {
    Send(std::move(text), true);
}

void WebSocket::Send(std::string text, bool replaceable) {
    Impl& impl = *impl_;
    // The link may still close between this test and the posted call; Enqueue checks again on the
    // I/O thread.
    if (impl.state != WebSocketState::open) {
        if (!impl.warnedNotOpen) Log::Warning("WebSocket {}: not open; message dropped", loggedUrl_);
        // One warning per object, so a caller that sends on every frame does not flood the log.
        impl.warnedNotOpen = true;
        return;
    }
    // Counted before the post, so pendingSendBytes also covers messages the I/O thread has not
    // picked up yet.
    impl.pendingBytes += text.size();
    asio::post(impl.ioc, [&impl, replaceable, message = std::move(text)]() mutable {
        impl.Enqueue(std::move(message), replaceable);
    });
}

std::int64_t WebSocket::replacedMessages() const {
    return impl_->replaced;
}

// Only posts the request and returns at once; the end arrives later as an event through
// DispatchMessageQueue.
void WebSocket::Close() {
    Impl& impl = *impl_;
    if (!impl.thread.joinable()) return;
    asio::post(impl.ioc, [&impl] { impl.BeginClose(); });
}

// True means that no I/O thread is running any more. Its last events may still be queued, so
// onClose needs a dispatch after this.
bool WebSocket::WaitForClose(std::chrono::milliseconds timeout) {
    std::unique_lock lock(impl_->mutex);
    return impl_->endedSignal.wait_for(lock, timeout, [this] { return impl_->ended; });
}

void WebSocket::DispatchMessageQueue() {
    std::vector<QueuedEvent> events;
    {
        std::lock_guard lock(impl_->mutex);
        // Taking the whole queue lets the handlers run without the lock, so the I/O thread can
        // keep pushing meanwhile. What it adds waits for the next call.
        events.swap(impl_->queue);
    }
    for (auto& event : events) {
        std::visit(
            [this](auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, OpenedEvent>) onOpen.Raise();
                if constexpr (std::is_same_v<E, MessageEvent>) onMessage.Raise(e.text);
                if constexpr (std::is_same_v<E, ErrorEvent>) onError.Raise(e.text);
                if constexpr (std::is_same_v<E, ClosedEvent>) onClose.Raise(e.code);
                if constexpr (std::is_same_v<E, NoticeEvent>)
                    Log::Warning("WebSocket {}: {}", loggedUrl_, e.text);
            },
            event);
    }
}

WebSocketState WebSocket::state() const {
    return impl_->state;
}

std::size_t WebSocket::pendingSendBytes() const {
    return impl_->pendingBytes;
}

}  // namespace engine
