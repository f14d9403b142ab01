#pragma once
// The sentiment stream client: owns a camera capture and a secure WebSocket to the sentiment
// service, shakes hands, sends one camera frame every 1/fps seconds of game time and decodes
// the service's replies. It knows nothing of the game: a concrete client supplies the
// endpoint, the stream's format and what to do with each result.
//
// Lifecycle: at creation it picks the camera (the preferred one, else the first facing the
// user, else the first) and makes the connection, and marks its object to survive scene
// loads; on its first frame it starts the camera and connects; at quit (or when its object is
// destroyed) it stops the camera and closes the connection, waiting for the close. There is no
// reconnection: a new link is a new client.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/media/Jpeg.h"
#include "engine/media/WebCamTexture.h"
#include "engine/net/WebSocket.h"
#include "engine/reflect/EnumNames.h"
#include "engine/render/Image.h"
#include "orvel/protocol/Payload.h"
#include "orvel/server/ReplyLogBudget.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tavik::OrvelServer {

class ServerBehaviour : public engine::Component {
public:
    enum class State { Initial, Connecting, Connected, ShakingHands, Streaming, Closed, Errored };
    using Payload = Tavik::OrvelServer::Payload;

    ServerBehaviour();
    ~ServerBehaviour() override;

    State state() const { return state_; }
    /// The camera; nullptr when there is none (and then nothing else ever starts).
    engine::WebCamTexture* webCamTexture() const { return webCamTexture_.get(); }
    /// The connection; nullptr without a camera.
    engine::WebSocket* webSocket() const { return webSocket_.get(); }
    /// The last frame sent, at width × height (made on the first frame, then reused).
    const engine::Image& compressedTexture() const { return compressedTexture_; }

    /// Seconds of game time until the next frame is sent; starts at 0.
    float streamingTime = 0.0f;

    /// How long the handshake may go unanswered before the log says so (wall time: it waits on
    /// the network, not on the game). Nothing else changes then; the link stays as it is.
    std::chrono::milliseconds handshakeAnswerWait{10000};

    /// "stream" messages handed to the connection and "processed" replies applied, for
    /// read-outs.
    std::int64_t framesSent() const { return framesSent_; }
    std::int64_t repliesReceived() const { return repliesReceived_; }
    /// Frames a newer one replaced before they went out, because the service was not reading.
    std::int64_t framesDropped() const;

    static std::string_view StateName(State state);

    void Awake() override;
    void Start() override;
    /// Delivers the connection's queued events, then runs the frame clock. Overrides call it
    /// first.
    void Update() override;
    void OnDestroy() override;

protected:
    virtual std::string url() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int fps() const = 0;
    virtual int colorDepth() const = 0;
    virtual void OnProcessed(int sentiment, bool isFaceInView) = 0;
    /// Extra certificates to trust for the service (a PEM file), besides the system's.
    virtual std::string trustedCaFile() const { return {}; }
    /// The camera to use when it is in the device list (by name); empty, or a name not in the
    /// list, keeps the first camera facing the user.
    virtual std::string preferredDevice() const { return {}; }

    void OnWebSocketOpen();
    void OnWebSocketMessage(const std::string& value);
    void OnWebSocketError(const std::string& error);
    void OnWebSocketClose(int closeCode);
    void SendHandshakeRequest();
    void SendStreamRequest();

private:
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
    /// Steps 1-4 of a frame: the camera picture scaled to fill width × height exactly.
    void CaptureFrame();
    /// Says once when the handshake has waited longer than handshakeAnswerWait.
    void CheckHandshakeWait();
    void LogLeftOutReplies(ReplyLogBudget::Clock::time_point now);

    State state_ = State::Initial;
    std::unique_ptr<engine::WebCamTexture> webCamTexture_;
    std::unique_ptr<engine::WebSocket> webSocket_;
    engine::Image compressedTexture_;
    engine::JpegEncoder encoder_;
    std::string message_;
    std::int64_t framesSent_ = 0;
    std::int64_t repliesReceived_ = 0;
    bool hasCamera_ = false;
    ReplyLogBudget replyLog_;
    std::chrono::steady_clock::time_point handshakeSentAt_{};
    bool handshakeAnswered_ = false;
    bool handshakeWaitLogged_ = false;
};

}  // namespace Tavik::OrvelServer

MOODSLOPE_ENUM_NAMES(Tavik::OrvelServer::ServerBehaviour::State, "Initial", "Connecting", "Connected",
                     "ShakingHands", "Streaming", "Closed", "Errored");
