#pragma once
// Where camera frames come from: V4L2 devices, a folder of pictures, or nothing. WebCam picks
// one backend for the run; WebCamTexture opens a stream on it.

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WebCamDevice {
    std::string name;
    /// On a desktop every camera faces the user unless its driver says otherwise.
    bool isFrontFacing = true;
};

/// One opened camera. Frames may arrive on a thread of the stream's own; Latest() is called
/// from the main thread.
class CameraStream {
public:
    virtual ~CameraStream() = default;
    /// False (and logged) when the device could not start.
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    /// Copies the newest frame into `out` when it is newer than `serial` (which is then
    /// advanced); false when there is nothing new.
    virtual bool Latest(Image& out, std::uint64_t& serial) = 0;
};

class CameraBackend {
public:
    virtual ~CameraBackend() = default;
    virtual std::vector<WebCamDevice> Devices() = 0;
    /// A stream on the named device asking for this size and rate (the device may give
    /// another); nullptr (logged) when there is no such device.
    virtual std::unique_ptr<CameraStream> Open(const std::string& deviceName, int width, int height,
                                               int fps) = 0;
};

/// The machine's V4L2 cameras; with `only` set, just the one whose name or device path
/// ("/dev/video2") it is.
std::unique_ptr<CameraBackend> MakeV4l2Backend(std::string only = {});
/// Plays the pictures (JPEG, PNG, BMP, TGA) of `folder` in name order, in a loop, one per
/// 1/fps seconds of wall time. It reports one device, named "synthetic:<folder>".
std::unique_ptr<CameraBackend> MakeSyntheticBackend(std::string folder);

}  // namespace engine
