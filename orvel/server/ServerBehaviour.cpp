#include "orvel/server/ServerBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/media/Base64.h"
#include "engine/media/ImageScaling.h"
#include "engine/media/WebCam.h"
#include "engine/platform/Application.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/reflect/JsonReflect.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/time/Time.h"
#include "modules/utilitycollection/JsonExtensionMethods.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace Tavik::OrvelServer {

namespace {

using engine::Json;
using engine::Log;

constexpr int kJpegQuality = 75;
/// Replies are logged whole up to this length; longer ones are cut, with their size noted.
constexpr std::size_t kLoggedReplyChars = 512;
/// How long quitting waits for the service to answer the close.
constexpr std::chrono::milliseconds kCloseWait{2000};

/// A record from a reply already parsed (the message is looked at several times).
template <class Record>
Record Read(const Json& json, std::set<std::string, std::less<>> ignored = {}) {
    Record record;
    engine::JsonReader reader(json, nullptr, "sentiment service reply");
    reader.IgnoreMembers(std::move(ignored));
    reader.Visit(record);
    return record;
}

bool IsWholeNumber(const Json& j) {
    if (j.is_number_integer()) return true;
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    return std::isfinite(d) && std::floor(d) == d;
}

/// What is wrong with a reply's body, or "" when it has the expected shape. Missing members
/// are fine (they keep their defaults); present ones must have the right type.
std::string ShapeProblem(const Json& reply, std::string_view message) {
    const auto data = reply.find("data");
    if (data == reply.end()) return {};
    if (!data->is_object()) return "\"data\" is not an object";
    if (message == "handshake") {
        if (auto r = data->find("result"); r != data->end() && !r->is_string())
            return "\"result\" is not a string";
        return {};
    }
    if (auto s = data->find("sentiment"); s != data->end()) {
        if (!IsWholeNumber(*s)) return "\"sentiment\" is not a whole number";
        if (s->get<double>() < 0 || s->get<double>() > 255) return "\"sentiment\" is outside 0..255";
    }
    if (auto f = data->find("isFaceInView"); f != data->end() && !f->is_boolean())
        return "\"isFaceInView\" is not true or false";
    return {};
}

}  // namespace

ServerBehaviour::ServerBehaviour() = default;
ServerBehaviour::~ServerBehaviour() = default;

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
    webCamTexture_ = std::make_unique<engine::WebCamTexture>(chosen.name, width(), height(), fps());
    gameObject().DontDestroyOnLoad();

    engine::WebSocketOptions options;
    options.caFile = trustedCaFile();
    webSocket_ = std::make_unique<engine::WebSocket>(url(), std::move(options));
    webSocket_->onOpen.Subscribe(this, &ServerBehaviour::OnWebSocketOpen);
    webSocket_->onMessage.Subscribe(this, &ServerBehaviour::OnWebSocketMessage);
    webSocket_->onError.Subscribe(this, &ServerBehaviour::OnWebSocketError);
    webSocket_->onClose.Subscribe(this, &ServerBehaviour::OnWebSocketClose);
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
    webSocket_->DispatchMessageQueue();
    // The picture follows the camera in every state: the overlay shows it too.
    webCamTexture_->Refresh();
    if (state_ != State::Streaming) return;
    streamingTime -= engine::Time::deltaTime();
    if (streamingTime <= 0.0f) {
        SendStreamRequest();
        streamingTime = 1.0f / static_cast<float>(std::max(fps(), 1));
    }
}

void ServerBehaviour::OnDestroy() {
    if (!hasCamera_) return;
    webCamTexture_->Stop();
    webSocket_->Close();
    if (!webSocket_->WaitForClose(kCloseWait))
        Log::Warning("Sentiment link: the service did not answer the close in time");
}

void ServerBehaviour::OnWebSocketOpen() {
    state_ = State::Connected;
    SendHandshakeRequest();
    state_ = State::ShakingHands;
}

void ServerBehaviour::OnWebSocketMessage(const std::string& value) {
    if (value.size() <= kLoggedReplyChars)
        Log::Info("Sentiment service: {}", value);
    else
        Log::Info("Sentiment service: {}... ({} bytes)", std::string_view(value).substr(0, kLoggedReplyChars),
                  value.size());

    const Json reply = Json::parse(value, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        Log::Warning("Sentiment service: ignoring a reply that is not a JSON object");
        return;
    }
    const auto message = Read<Payload::Base>(reply, {"data"}).message;
    if (message != "handshake" && message != "processed") return;
    if (const std::string problem = ShapeProblem(reply, message); !problem.empty()) {
        Log::Warning("Sentiment service: ignoring a \"{}\" reply: {}", message, problem);
        return;
    }
    if (message == "handshake") {
        if (Read<Payload::BaseOf<Payload::HandshakeResponse>>(reply).data.result == "success")
            state_ = State::Streaming;
        return;
    }
    const auto processed = Read<Payload::BaseOf<Payload::ProcessedResponse>>(reply);
    ++repliesReceived_;
    OnProcessed(processed.data.sentiment, processed.data.isFaceInView);
}

void ServerBehaviour::OnWebSocketError(const std::string& error) {
    Log::Error("Sentiment link error: {}", error);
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
        compressedTexture_.pixels.assign(pixels.pixels.begin(), pixels.pixels.end());
        engine::RenderTexture::ReleaseTemporary(target);
    } else {
        engine::ScaleImageInto(webCamTexture_->image(), w, h, compressedTexture_);
    }
}

void ServerBehaviour::SendStreamRequest() {
    CaptureFrame();
    if (!encoder_.Encode(compressedTexture_, kJpegQuality)) return;  // the encoder logged why
    Payload::BaseOf<std::string> request;
    request.message = "stream";
    request.data.reserve((encoder_.size() + 2) / 3 * 4);
    engine::Base64EncodeAppend(encoder_.data(), encoder_.size(), request.data);
    webSocket_->SendText(WispModules::UtilityCollection::JsonExtensionMethods::ToJsonText(request));
    ++framesSent_;
}

}  // namespace Tavik::OrvelServer
