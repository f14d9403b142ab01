#include "app/Frontend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/FullscreenSetting.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>

namespace {

// The window, its renderer, the sound output and window input. The devices hang into the
// runtime on the first frame (the runtime is made after the frontend).
class WindowFrontend final : public Frontend {
public:
    WindowFrontend(std::unique_ptr<engine::Window> window, const AppOptions& options)
        : window_(std::move(window)), screenshot_(options.screenshot) {
        pacer_.fallbackRate = window_->refreshRate();
    }

    bool BeginFrame() override {
        if (!attached_) Attach();
        window_->PumpEvents();
        return !engine::Application::isQuitRequested();
    }

    void EndFrame() override { pacer_.Wait(); }

    void Finish() override {
        if (screenshot_.empty() || !render_) return;
        if (!render_->lastFrameImage().SavePng(screenshot_))
            engine::Log::Error("the screenshot could not be written to {}", screenshot_);
        else
            engine::Log::Info("screenshot written to {}", screenshot_);
    }

private:
    void Attach() {
        attached_ = true;
        engine::Runtime& runtime = engine::Runtime::Current();
        render_ = &runtime.System<engine::RenderSystem>();
        render_->Start(*window_);
        // The last frame is kept so the picture can be written once the run ends.
        if (!screenshot_.empty()) render_->SetKeepLastFrame(true);
        runtime.System<engine::AudioSystem>().OpenDevice();
        if (!engine::Input::source())
            engine::Input::SetSource(std::make_shared<engine::SdlInputSource>(*window_));
    }

    std::unique_ptr<engine::Window> window_;
    std::string screenshot_;
    engine::FramePacer pacer_;
    engine::RenderSystem* render_ = nullptr;
    bool attached_ = false;
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend(const AppOptions& options) {
    engine::WindowOptions windowOptions;
    windowOptions.width = options.windowWidth;
    windowOptions.height = options.windowHeight;
    // The window opens as the player left it.
    windowOptions.fullscreen = engine::FullscreenSetting::Stored();
    auto window = engine::Window::Open(windowOptions);
    if (!window && !options.screenshot.empty() && !std::getenv("SDL_VIDEODRIVER")) {
        // No display, but a picture was asked for: draw it offscreen.
        engine::Log::Info("no display: drawing offscreen for the screenshot");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        windowOptions.hidden = true;
        window = engine::Window::Open(windowOptions);
    }
    if (!window) return nullptr;
    return std::make_unique<WindowFrontend>(std::move(window), options);
}
