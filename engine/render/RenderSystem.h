#pragma once
// Draws the frame: every enabled base camera in depth order, each followed by the overlay
// cameras of its stack, then the screen-wide blur, then whatever draws over everything
// (interface, debug views); presents it at the end of the frame. Only runs with a window;
// headless runs never make one.

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderDevice.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Camera;
class RenderDevice;
class Window;

class RenderSystem : public RuntimeSystem {
public:
    RenderSystem() = default;
    ~RenderSystem() override;

    /// Starts drawing into the open window with the shaders of `shaderFolder` (default:
    /// the assets folder's "shaders"). Returns false (logged) when there is no window.
    bool Start(Window& window, std::filesystem::path shaderFolder = {});
    bool started() const { return device_ != nullptr; }

    int order() const override { return 100; }
    /// Draws the cameras. Systems that draw over the whole frame take a later order here or
    /// subscribe to onAfterCameras.
    void Render() override;
    /// Keeps or writes the finished frame when asked, then presents it.
    void FrameEnd() override;

    /// Writes the next drawn frame to a PNG file. `onWritten` is raised with the path and
    /// whether writing worked.
    void RequestScreenshot(std::string path);
    Event<const std::string&, bool> onScreenshot;

    /// Keeps a copy of every drawn frame (for a picture of the last one when the run ends).
    void SetKeepLastFrame(bool keep) { keepLastFrame_ = keep; }
    /// The last drawn frame while SetKeepLastFrame is on (rows from the top); else empty.
    const Image& lastFrameImage() const { return lastFrameImage_; }

    /// Raised after the cameras and the blur, before presenting: draw on top of everything.
    Event<RenderDevice&> onAfterCameras;

    /// Draws one camera (and nothing of its stack) into its target now.
    void DrawCamera(const Camera& camera, bool clear);

    /// Totals of the last frame, all cameras together.
    const FrameStats& lastFrame() const { return lastFrame_; }
    RenderDevice* device() const { return device_.get(); }

private:
    std::unique_ptr<RenderDevice> device_;
    Window* window_ = nullptr;
    FrameBuilder builder_;
    DrawList list_;
    FrameStats lastFrame_;
    std::string screenshotPath_;
    bool keepLastFrame_ = false;
    bool framePending_ = false;
    Image lastFrameImage_;
};

}  // namespace engine
