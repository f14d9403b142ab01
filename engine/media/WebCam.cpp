/*
 * Keeps one camera backend for the whole process. Configure turns the source text into a backend
 * and passes it to SetBackend, while devices and a texture's Play fetch it through backend(),
 * which fills in the V4L2 default if nothing was chosen before.
 */
#include "engine/media/WebCam.h"

#include "engine/core/Log.h"

#include <mutex>

namespace engine {
namespace {

struct Source {
    std::unique_ptr<CameraBackend> backend;
    bool chosen = false;
};

Source& State() {
    static Source source;
    return source;
}

}  // namespace

bool WebCam::Configure(std::string_view source) {
    constexpr std::string_view kSynthetic = "synthetic:";
    constexpr std::string_view kV4l2Device = "v4l2:";
    if (source == "none") {
        SetBackend(nullptr);
    } else if (source == "v4l2") {
        SetBackend(MakeV4l2Backend());
    } else if (source.substr(0, kV4l2Device.size()) == kV4l2Device && source.size() > kV4l2Device.size()) {
        // The size test above makes "v4l2:" with nothing after the colon fall through to the
        // error.
        SetBackend(MakeV4l2Backend(std::string(source.substr(kV4l2Device.size()))));
    } else if (source.substr(0, kSynthetic.size()) == kSynthetic && source.size() > kSynthetic.size()) {
        SetBackend(MakeSyntheticBackend(std::string(source.substr(kSynthetic.size()))));
    } else {
        Log::Error("Camera: unknown source \"{}\" (none, v4l2, v4l2:DEVICE or synthetic:DIR)", source);
        return false;
    }
    return true;
}

void WebCam::SetBackend(std::unique_ptr<CameraBackend> backend) {
    State().backend = std::move(backend);
    // Set for a null backend too: this is how "none" differs from not yet chosen, and without it
    // backend() would put the default in its place.
    State().chosen = true;
}

CameraBackend* WebCam::backend() {
    Source& source = State();
    if (!source.chosen) {
        // The machine's own cameras unless something else was chosen; without any the
        // device list is simply empty.
        source.backend = MakeV4l2Backend();
        source.chosen = true;
    }
    return source.backend.get();
}

std::vector<WebCamDevice> WebCam::devices() {
    CameraBackend* b = backend();
    return b ? b->Devices() : std::vector<WebCamDevice>{};
}

}  // namespace engine
