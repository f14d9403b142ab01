/*
 * Runs one end of a sentiment conversation for tests: a peer with a certificate for the loopback
 * names, and a synthetic camera fed from a temporary folder holding one plain-coloured picture.
 * The constructor sets up both, tests then step the runtime and send replies, and the frames the
 * peer received can be picked out and decoded back to images.
 */
#include "tests/scenarios/sentiment/SentimentSession.h"

#include "engine/media/Base64.h"
#include "engine/media/Jpeg.h"
#include "engine/media/WebCam.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace scenarios {
namespace {

std::filesystem::path MakeCameraFolder() {
    // mkdtemp overwrites the X's in place, so the string must be writable and afterwards holds the
    // real, unique folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "moodslope-session-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    const std::filesystem::path folder = pattern;
    if (!engine::Image(64, 48, SentimentSession::kCameraColor).SavePng((folder / "face.png").string()))
        throw std::runtime_error("cannot write the camera picture");
    return folder;
}

}  // namespace

SentimentSession::SentimentSession()
    : peer(certificates.Issue({"127.0.0.1", "localhost"})), cameraFolder_(MakeCameraFolder()) {
    engine::WebCam::Configure("synthetic:" + cameraFolder_.string());
}

SentimentSession::~SentimentSession() {
    engine::WebCam::SetBackend(nullptr);
    // With an error code a failed removal is not thrown, since an exception leaving a destructor
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(cameraFolder_, ignored);
}

void SentimentSession::RunFrames(engine::Runtime& runtime, int count, float dt) {
    for (int i = 0; i < count; ++i) runtime.Frame(dt);
}

void SentimentSession::AnswerHandshake(const std::string& result) {
    peer.Send(nlohmann::ordered_json{{"message", "handshake"}, {"data", {{"result", result}}}}.dump());
}

std::string SentimentSession::Processed(int sentiment, bool isFaceInView) {
    return nlohmann::ordered_json{{"message", "processed"},
                                  {"data", {{"sentiment", sentiment}, {"isFaceInView", isFaceInView}}}}
        .dump();
}

std::vector<std::string> SentimentSession::Frames() const {
    std::vector<std::string> frames;
    for (auto& m : peer.messages())
        if (m.rfind(R"({"message":"stream")", 0) == 0) frames.push_back(m);
    return frames;
}

engine::Image SentimentSession::DecodeFrame(const std::string& message, int* jpegWidth, int* jpegHeight) {
    // Malformed text parses to a discarded value instead of throwing, and the object check below
    // rejects it.
    const auto json = nlohmann::ordered_json::parse(message, nullptr, false);
    if (!json.is_object() || json.value("message", "") != "stream" || !json["data"].is_string()) return {};
    const auto bytes = engine::Base64Decode(json["data"].get<std::string>());
    if (!bytes) return {};
    const engine::ImageSize size = engine::ReadJpegSize(bytes->data(), bytes->size());
    if (jpegWidth) *jpegWidth = size.width;
    if (jpegHeight) *jpegHeight = size.height;
    return engine::DecodeJpeg(bytes->data(), bytes->size());
}

}  // namespace scenarios
