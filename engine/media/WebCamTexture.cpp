/*
 * Ties a texture to a camera stream: Play opens the stream on the current backend and starts it,
 * then Refresh makes the newest frame the picture. playing_ is true only while stream_ is set, so
 * Stop and Refresh test that flag alone.
 */
#include "engine/media/WebCamTexture.h"

#include "engine/core/Log.h"
#include "engine/media/WebCam.h"

namespace engine {

WebCamTexture::WebCamTexture(std::string deviceName, int requestedWidth, int requestedHeight,
                             int requestedFPS)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      requestedFPS_(requestedFPS) {
    SetName("WebCamTexture " + deviceName_);
    SetImage(Image(16, 16, 0x000000ffu));
}

WebCamTexture::~WebCamTexture() {
    Stop();
}

void WebCamTexture::Play() {
    if (playing_) return;
    if (!stream_) {
        CameraBackend* backend = WebCam::backend();
        if (!backend) {
            Log::Error("Camera \"{}\": no camera source", deviceName_);
            return;
        }
        stream_ = backend->Open(deviceName_, requestedWidth_, requestedHeight_, requestedFPS_);
        // A failed open leaves stream_ null, so the next Play tries again.
        if (!stream_) return;
    }
    playing_ = stream_->Start();
}

void WebCamTexture::Stop() {
    if (!playing_) return;
    stream_->Stop();
    playing_ = false;
}

std::unique_ptr<CameraStream> WebCamTexture::TakeStream() {
    // Cleared along with the stream, so that a later Stop, also the destructor's, does not reach
    // for it.
    playing_ = false;
    return std::move(stream_);
}

bool WebCamTexture::Refresh() {
    if (!playing_ || !stream_->Latest(scratch_, serial_)) return false;
    SetImage(std::move(scratch_));
    scratch_ = Image();
    ++frames_;
    return true;
}

}  // namespace engine
