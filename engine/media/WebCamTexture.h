#pragma once
// A texture that shows a camera: opened on a device by name with a requested size and rate,
// started and stopped by its owner. Refresh() brings in the newest frame; until the first
// frame arrives it is a 16 × 16 black picture.

#include "engine/media/CameraBackend.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

class WebCamTexture : public Texture {
public:
    WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFPS);
    ~WebCamTexture() override;

    const std::string& deviceName() const { return deviceName_; }
    int requestedWidth() const { return requestedWidth_; }
    int requestedHeight() const { return requestedHeight_; }
    int requestedFPS() const { return requestedFPS_; }

    /// Opens the device (the first time) and starts the capture.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    /// Hands the open stream (playing or not; none before the first Play) to the caller, who
    /// stops it, possibly on another thread; the texture keeps its last picture and plays
    /// again only on a new stream.
    std::unique_ptr<CameraStream> TakeStream();

    /// Takes the newest frame if there is one; true when the picture changed.
    bool Refresh();
    /// Frames taken since Play.
    std::uint64_t framesReceived() const { return frames_; }

private:
    std::string deviceName_;
    int requestedWidth_;
    int requestedHeight_;
    int requestedFPS_;
    std::unique_ptr<CameraStream> stream_;
    std::uint64_t serial_ = 0;
    std::uint64_t frames_ = 0;
    bool playing_ = false;
    Image scratch_;  // the next frame, before it becomes the picture
};

}  // namespace engine
