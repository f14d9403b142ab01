#pragma once
// A sentiment session as the tests and benchmarks drive it: a synthetic camera showing one
// picture, certificates made for the run, and a loopback TLS service peer the client can
// trust through a CA file. Frames run on the real runtime; the network is real.

#include "engine/core/Runtime.h"
#include "engine/render/Image.h"
#include "tests/netpeer/WssTestPeer.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace scenarios {

class SentimentSession {
public:
    /// The colour of the camera's picture (RGBA), so frames can be checked for it.
    static constexpr std::uint32_t kCameraColor = 0xc83c28ffu;

    SentimentSession();
    ~SentimentSession();

    testpeer::TestCertificates certificates;
    testpeer::WssTestPeer peer;

    std::string url() const { return peer.url(); }
    std::string caFile() const { return certificates.caFile().string(); }

    /// Runs frames of `dt` (sleeping a little between them so the network can answer) until
    /// `done` holds or `limit` of wall time passed; whether it held.
    template <class Pred>
    bool RunUntil(engine::Runtime& runtime, Pred done, float dt = 1.0f / 60.0f,
                  std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            runtime.Frame(dt);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static void RunFrames(engine::Runtime& runtime, int count, float dt = 1.0f / 60.0f);

    /// Sends the service's handshake answer with this result.
    void AnswerHandshake(const std::string& result = "success");
    static std::string Processed(int sentiment, bool isFaceInView);

    /// The "stream" messages the peer has received so far.
    std::vector<std::string> Frames() const;
    /// The JPEG picture of one "stream" message; empty when it is not one.
    static engine::Image DecodeFrame(const std::string& message, int* jpegWidth = nullptr,
                                     int* jpegHeight = nullptr);

private:
    std::filesystem::path cameraFolder_;
};

}  // namespace scenarios
