/*
 * Drives a frame through the device in two steps. Render opens the frame, draws the base cameras
 * by depth with their overlays, ends the camera pass and lets subscribers draw on top; FrameEnd
 * then reads the picture back if asked and presents it. Start has to come first, since without a
 * device both return at once. A pending flag links the two, so a frame is finished once and only
 * after Render drew it.
 */
#include "engine/render/RenderSystem.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light2D.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

RenderSystem::~RenderSystem() {
    // The global pointer is cleared only while it still refers to this device, so a device set by
    // someone else stays in place. It must happen here, before the member is destroyed and the
    // pointer dangles.
    if (Graphics::device() == device_.get()) Graphics::SetDevice(nullptr);
}

bool RenderSystem::Start(Window& window, std::filesystem::path shaderFolder) {
    if (shaderFolder.empty()) shaderFolder = Assets::root() / "shaders";
    window_ = &window;
    device_ = std::make_unique<GlDevice>(std::move(shaderFolder), window.api() == GraphicsApi::openGLES30);
    Graphics::SetDevice(device_.get());
    return true;
}

void RenderSystem::RequestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
}

void RenderSystem::DrawCamera(const Camera& camera, bool clear) {
    if (!device_) return;
    const float w =
        static_cast<float>(camera.targetTexture ? camera.targetTexture->width() : Screen::width());
    const float h =
        static_cast<float>(camera.targetTexture ? camera.targetTexture->height() : Screen::height());
    // The camera's rect is a fraction of its target: x 0.5 and width 0.5 on a target 1280 wide
    // give a viewport from 640 that is 640 wide.
    const Rect viewport{camera.rect.x * w, camera.rect.y * h, camera.rect.width * w, camera.rect.height * h};
    device_->BeginTarget(camera.targetTexture, viewport,
                         clear && camera.clearFlags == CameraClearFlags::solidColor, camera.backgroundColor);
    builder_.Build(camera, Renderer::All(), list_);
    device_->Draw(list_, camera.viewProjectionMatrix(), Light2D::GlobalLight());
    // The builder's figures are added to the frame's totals, which Render sets back to zero before
    // its first camera.
    const FrameStats& s = builder_.stats();
    lastFrame_.considered += s.considered;
    lastFrame_.culled += s.culled;
    lastFrame_.drawn += s.drawn;
    lastFrame_.drawCalls += s.drawCalls;
    lastFrame_.vertices += s.vertices;
}

void RenderSystem::Render() {
    if (!device_) return;
    lastFrame_ = {};
    device_->BeginFrame(Screen::width(), Screen::height(), PostProcessVolume::ActiveBlur());

    std::vector<Camera*> bases;
    for (Camera* camera : Camera::allCameras())
        if (camera->renderType == CameraRenderType::base && camera->isActiveAndEnabled())
            bases.push_back(camera);
    // The stable sort keeps cameras of equal depth in the order they were listed, so their
    // stacking does not flicker between frames.
    std::stable_sort(bases.begin(), bases.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (bases.empty()) {
        // Nothing looks at the world: show black rather than whatever the buffer held.
        device_->BeginTarget(nullptr, Rect{0, 0, float(Screen::width()), float(Screen::height())}, true,
                             Color(0, 0, 0, 1));
    }
    for (Camera* base : bases) {
        DrawCamera(*base, true);
        for (const Ref<Camera>& overlay : base->cameraStack) {
            Camera* camera = overlay.Get();
            if (!camera || !camera->isActiveAndEnabled()) continue;
            // An overlay draws into its base camera's target, over it.
            RenderTexture* own = camera->targetTexture;
            // DrawCamera takes both the target and the viewport size from the camera, so the
            // base's target is lent to the overlay for this one call and its own is put back
            // afterwards.
            camera->targetTexture = base->targetTexture;
            DrawCamera(*camera, false);
            camera->targetTexture = own;
        }
    }
    device_->EndCameras();
    onAfterCameras.Raise(*device_);
    framePending_ = true;
}

void RenderSystem::FrameEnd() {
    if (!device_ || !framePending_) return;
    framePending_ = false;
    // Everything of the frame is drawn by now (systems that draw later in the render hook
    // included): keep it, write it, show it.
    lastFrame_.drawCalls = device_->drawCalls;
    if (keepLastFrame_) lastFrameImage_ = device_->ReadFrame();
    if (!screenshotPath_.empty()) {
        std::string path;
        // Swapping empties the request before the event is raised, so the shot is written once and
        // a listener may ask for another.
        path.swap(screenshotPath_);
        const bool ok = (keepLastFrame_ ? lastFrameImage_ : device_->ReadFrame()).SavePng(path);
        if (ok) Log::Info("screenshot written to {}", path);
        onScreenshot.Raise(path, ok);
    }
    if (window_ && Window::Current() == window_) window_->Present();
}

}  // namespace engine
