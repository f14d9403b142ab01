#pragma once
// The game's window and its OpenGL context (SDL2). One at a time; headless runs never open
// one, so nothing here is touched without a display.

#include "engine/core/Event.h"
#include "engine/math/Types.h"

#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "moodslope";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    /// Not shown on screen (offscreen pictures, tests); the context works the same.
    bool hidden = false;
};

enum class GraphicsApi { openGL33, openGLES30 };

class Window {
public:
    /// Opens the window with a GL 3.3 core context, or GLES 3.0 where that is all there is.
    /// Returns nullptr (with the reason logged) when no display or context is available.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    /// The open window, or nullptr.
    static Window* Current() { return current_; }
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Reads every pending platform event: quitting, resizing, the fullscreen keys (whose
    /// switch is stored as the player's choice, FullscreenSetting); every
    /// event is then passed on through onEvent (input reads it there).
    void PumpEvents();
    /// Shows the frame drawn into the default framebuffer.
    void Present();

    /// Drawable pixels (more than the window size on high-DPI displays).
    Vector2Int drawableSize() const;
    Vector2Int windowSize() const;

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    /// Swap interval: 0 off, 1 every refresh, ... Returns false when the driver refuses.
    bool ApplyVSync(int count);

    GraphicsApi api() const { return api_; }
    /// Refresh rate of the window's display in Hz; 60 when unknown.
    int refreshRate() const;
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string videoDriver() const;
    SDL_Window* handle() const { return window_; }

    /// Every platform event after the window has handled it. The event is transient.
    Event<const SDL_Event&> onEvent;

private:
    Window() = default;
    void SyncScreen();

    static inline Window* current_ = nullptr;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GraphicsApi api_ = GraphicsApi::openGL33;
    bool fullscreen_ = false;
};

}  // namespace engine
