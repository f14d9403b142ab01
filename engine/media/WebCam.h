#pragma once
// The camera source of the run, chosen once from the command line: "v4l2" (the default: the
// machine's cameras), "v4l2:DEVICE" (one of them, by name or /dev path), "synthetic:DIR" (the pictures of a
// folder, for servers and tests) or "none".

#include "engine/media/CameraBackend.h"

#include <string_view>
#include <vector>

namespace engine {

class WebCam {
public:
    /// Selects the source; false (logged, nothing changes) for an unknown form.
    static bool Configure(std::string_view source);
    /// Uses a backend made elsewhere (tests); nullptr means no cameras.
    static void SetBackend(std::unique_ptr<CameraBackend> backend);

    /// The cameras of the current source; empty with "none".
    static std::vector<WebCamDevice> devices();
    /// The backend in use (made on first use with the default source), or nullptr for none.
    static CameraBackend* backend();
};

}  // namespace engine
