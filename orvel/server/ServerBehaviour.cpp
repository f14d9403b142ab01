/*
 * Streams camera frames to a sentiment service over a WebSocket and hands each processed result to
 * a subclass. Awake builds the camera texture and the socket, Start sets them going, and Update
 * drives the rest: it dispatches the queued socket events to the handlers, then sends a frame when
 * the frame clock runs out. The handlers steer one shared state, and frames go out only in
 * Streaming, which only a successful handshake reply sets. Without a camera both pointers stay
 * null, so Start, Update and OnDestroy return at once.
 */
#include "orvel/server/ServerBehaviour.h"

#include "engine/core/BackgroundCloser.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/media/Base64.h"
#include "engine/media/ImageScaling.h"
#include "engine/media/WebCam.h"
#include "engine/net/UntrustedText.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/Time.h"
#include "modules/utilitycollection/JsonExtensionMethods.h"
#include "orvel/protocol/ReplyReader.h"

#include <algorithm>
#include <chrono>
#include <future>

namespace Tavik::OrvelServer {

namespace {

using engine::Log;

constexpr int kJpegQuality = 75;
/// Replies are logged on one line up to this many bytes; longer ones are cut, with their size
/// noted. Enough for any reply of the protocol, short enough to read.
constexpr std::size_t kLoggedReplyBytes = 160;
/// How long quitting waits for the service to answer the close.
constexpr std::chrono::milliseconds kCloseWait{2000};

}  // namespace

ServerBehaviour::ServerBehaviour() = default;
ServerBehaviour::~ServerBehaviour() = default;

// Looks the name up by the enumerator's number, so the MOODSLOPE_ENUM_NAMES list must keep the
// enum's order: Closed is 5 and takes the sixth name. A value outside the list, even a negative
// one, which turns into a huge index, gives "Unknown".
std::string_view ServerBehaviour::StateName(State state) {
    const auto& names = engine::EnumNames<State>::Get();
    const auto index = static_cast<std::size_t>(state);
    return index < names.size() ? names[index] : "Unknown";
}

void ServerBehaviour::Awake() {
    const auto devices = engine::WebCam::devices();
    if (devices.empty()) {
        Log::Warning("Unable to start server behaviour: no web cam devices found.");
        return;
    }
    engine::WebCamDevice chosen = devices.front();
    for (const auto& device : devices) {
        if (device.isFrontFacing) {
            chosen = device;
            break;
        }
    }
    // Runs after the search for a front-facing camera so that a match by name overrides it. The
    // empty check keeps a device without a name from matching when no preference is set.
    const std::string preferred = preferredDevice();
    for (const auto& device : devices)
        if (!preferred.empty() && device.name == preferred) chosen = device;
    webCamTexture_ = std::make_unique<engine::WebCamTexture>(chosen.name, width(), height(), fps());
    gameObject().DontDestroyOnLoad();

    engine::WebSocketOptions options;
    options.caFile = trustedCaFile();
    webSocket_ = std::make_unique<engine::WebSocket>(url(), std::move(options));
    // The listeners hold a raw pointer to this object, so the subscriptions must end before it
    // goes.
    subscriptions_.push_back(webSocket_->onOpen.Listen(this, &ServerBehaviour::OnWebSocketOpen));
    subscriptions_.push_back(webSocket_->onMessage.Listen(this, &ServerBehaviour::OnWebSocketMessage));
    subscriptions_.push_back(webSocket_->onError.Listen(this, &ServerBehaviour::OnWebSocketError));
    subscriptions_.push_back(webSocket_->onClose.Listen(this, &ServerBehaviour::OnWebSocketClose));
    // Set last, once the camera texture and the socket both exist, because the other lifecycle
    // methods use them unchecked behind this flag.
    hasCamera_ = true;
}

void ServerBehaviour::Start() {
    if (!hasCamera_) return;
    webCamTexture_->Play();
    compressedTexture_ = engine::Image(width(), height());
    state_ = State::Connecting;
    webSocket_->Connect();
}

void ServerBehaviour::Update() {
    if (!hasCamera_) return;
    // Dispatched before the state check below: a successful handshake reply can therefore send the
    // first frame in this same update, as streamingTime starts at 0.
    webSocket_->DispatchMessageQueue();
    // Needed here as well as on each message: when a flood simply stops, no later reply would
    // report its count.
    LogLeftOutReplies(ReplyLogBudget::Clock::now());
    CheckHandshakeWait();
    // The picture follows the camera in every state: the overlay shows it too.
    webCamTexture_->Refresh();
    if (state_ != State::Streaming) return;
    streamingTime -= engine::Time::deltaTime();
    if (streamingTime <= 0.0f) {
        SendStreamRequest();
        // The clock restarts from the full period and drops any overshoot, so a long pause costs
        // one frame, not a burst. At 25 fps and 60 updates a second, 0.04 s runs out on the third
        // update, giving 20 frames a second. An fps of 0 counts as 1.
        streamingTime = 1.0f / static_cast<float>(std::max(fps(), 1));
    }
}

void ServerBehaviour::OnDestroy() {
    if (!hasCamera_) return;
    // The link's events end here; the queued ones are dropped with it.
    subscriptions_.clear();
    // The camera's thread and the service's answer to the close are waited for off the main
    // thread: switching the face off mid-ride must not stall the game. The picture stays
    // here, with the renderer's thread.
    std::unique_ptr<engine::CameraStream> stream = webCamTexture_->TakeStream();
    // The lambda owns two unique_ptrs and is move-only, which packaged_task accepts and
    // std::function would not. It captures nothing of this object, so it may outlive it;
    // webSocket_ is null from here on.
    std::packaged_task<void()> goodbye(
        [stream = std::move(stream), socket = std::move(webSocket_)]() mutable {
            if (stream) stream->Stop();
            stream.reset();
            socket->Close();
            if (!socket->WaitForClose(kCloseWait))
                Log::Warning("Sentiment link: the service did not answer the close in time");
            socket.reset();
        });
    engine::Runtime::Current().System<engine::BackgroundCloser>().Run(std::move(goodbye));
}

std::int64_t ServerBehaviour::framesDropped() const {
    // The socket is null without a camera and again after OnDestroy has given it away.
    return webSocket_ ? webSocket_->replacedMessages() : 0;
}

void ServerBehaviour::OnWebSocketOpen() {
    state_ = State::Connected;
    SendHandshakeRequest();
    handshakeSentAt_ = std::chrono::steady_clock::now();
    state_ = State::ShakingHands;
}

void ServerBehaviour::CheckHandshakeWait() {
    // A refusal counts as an answer too, so it silences this warning although the state stays
    // ShakingHands.
    if (state_ != State::ShakingHands || handshakeAnswered_ || handshakeWaitLogged_) return;
    const auto waited = std::chrono::steady_clock::now() - handshakeSentAt_;
    if (waited < handshakeAnswerWait) return;
    handshakeWaitLogged_ = true;
    Log::Warning(
        "Sentiment service: no answer to the handshake after {:.1f} s; no frames are sent until it comes",
        std::chrono::duration<double>(waited).count());
}

void ServerBehaviour::LogLeftOutReplies(ReplyLogBudget::Clock::time_point now) {
    if (const std::int64_t leftOut = replyLog_.TakeLeftOut(now); leftOut > 0)
        Log::Info("Sentiment service: {} more replies within a second were not logged", leftOut);
}

void ServerBehaviour::OnWebSocketMessage(const std::string& value) {
    const auto now = ReplyLogBudget::Clock::now();
    // Must come before Admit, which may open a new window and so hide the finished one's count.
    // With 50 replies in one window, 20 are logged and 30 are reported here or in Update.
    LogLeftOutReplies(now);
    const bool logged = replyLog_.Admit(now);
    if (logged) Log::Info("Sentiment service: {}", engine::EscapeUntrustedText(value, kLoggedReplyBytes));

    // The budget limits log lines only: replies over it are still read and applied.
    const Reply reply = ReadReply(value);
    switch (reply.kind) {
        case Reply::Kind::malformed:
            if (!logged) return;
            if (reply.message.empty())
                Log::Warning("Sentiment service: ignoring a reply: {}", reply.problem);
            else
                Log::Warning("Sentiment service: ignoring a \"{}\" reply: {}",
                             engine::EscapeUntrustedText(reply.message, 32), reply.problem);
            return;
        case Reply::Kind::other:
            return;
        case Reply::Kind::handshake:
            handshakeAnswered_ = true;
            // Any other result leaves the state alone, so a later "success" can still start the
            // stream.
            if (reply.handshake.data.result == "success") {
                state_ = State::Streaming;
            } else if (logged && state_ != State::Streaming) {
                Log::Warning("Sentiment service refused the handshake (result \"{}\"); no frames are sent",
                             engine::EscapeUntrustedText(reply.handshake.data.result, 64));
            }
            return;
        case Reply::Kind::processed:
            ++repliesReceived_;
            OnProcessed(reply.processed.data.sentiment, reply.processed.data.isFaceInView);
            return;
    }
}

void ServerBehaviour::OnWebSocketError(const std::string& error) {
    Log::Error("Sentiment link error: {}", error);
    // Leaving Streaming is what stops the frames. A close event that follows replaces Errored with
    // Closed.
    state_ = State::Errored;
}

void ServerBehaviour::OnWebSocketClose(int closeCode) {
    Log::Info("Sentiment link closed: {} ({})", closeCode, engine::CloseCodeName(closeCode));
    state_ = State::Closed;
}

void ServerBehaviour::SendHandshakeRequest() {
    Payload::BaseOf<Payload::HandshakeRequest> request;
    request.message = "handshake";
    auto& device = request.data.device;
    device.id = engine::DeviceInfo::deviceUniqueIdentifier();
    device.name = engine::DeviceInfo::deviceName();
    device.type = engine::DeviceInfo::deviceModel();
    device.version = engine::DeviceInfo::operatingSystem();
    request.data.app.version = engine::Application::version();
    // Filled by position, with height before width; swapping the two would still compile.
    request.data.stream = {height(), width(), fps(), colorDepth()};
    webSocket_->SendText(WispModules::UtilityCollection::JsonExtensionMethods::ToJsonText(request));
}

void ServerBehaviour::CaptureFrame() {
    const int w = width(), h = height();
    if (engine::Graphics::device()) {
        // On the GPU: draw the camera into a temporary target of the frame's size and read it
        // back into the frame picture.
        engine::RenderTexture* target = engine::RenderTexture::GetTemporary(w, h);
        engine::Graphics::Blit(*webCamTexture_, *target);
        const engine::Image& pixels = target->ReadPixels();
        compressedTexture_.width = pixels.width;
        compressedTexture_.height = pixels.height;
        // Copies the pixels out before the target is released, reusing the picture's buffer when
        // it is large enough.
        compressedTexture_.pixels.assign(pixels.pixels.begin(), pixels.pixels.end());
        engine::RenderTexture::ReleaseTemporary(target);
    } else {
        engine::ScaleImageInto(webCamTexture_->image(), w, h, compressedTexture_);
    }
}

void ServerBehaviour::SendStreamRequest() {
    CaptureFrame();
    // The caller resets the clock regardless, so a failed frame is skipped and the next try comes
    // one period later.
    if (!encoder_.Encode(compressedTexture_, kJpegQuality)) return;  // the encoder logged why
    Payload::BaseOf<std::string> request;
    request.message = "stream";
    // Base64 writes 4 characters for every 3 bytes begun: 10 bytes give 12 / 3 * 4 = 16. Dividing
    // first does the rounding up.
    request.data.reserve((encoder_.size() + 2) / 3 * 4);
    engine::Base64EncodeAppend(encoder_.data(), encoder_.size(), request.data);
    // Only the newest frame matters: one that still waits when the next is ready is replaced.
    webSocket_->SendLatest(WispModules::UtilityCollection::JsonExtensionMethods::ToJsonText(request));
    // Counts frames handed over, including those a newer one later replaces.
    ++framesSent_;
}

}  // namespace Tavik::OrvelServer
