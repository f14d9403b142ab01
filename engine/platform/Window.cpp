/*
 * Opens an SDL window with an OpenGL context, turns platform events into engine actions and keeps
 * Screen's size and DPI in step with the display. Open publishes the finished window through the
 * static current_, which blocks a second Open until the destructor clears it. The caller then
 * drives the window with PumpEvents and Present. Resize events and accepted fullscreen switches
 * both end in SyncScreen, so Screen follows the drawable size.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FullscreenSetting.h"
#include "engine/platform/Screen.h"

#include <SDL.h>

namespace engine {

namespace {

// SDL reads these attributes while creating the window and its context, so they must be set before
// SDL_CreateWindow on each try. Depth and stencil sizes of 0 request neither for the default
// framebuffer.
bool RequestContext(GraphicsApi api) {
    if (api == GraphicsApi::openGL33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (current_) {
        Log::Error("a window is already open");
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("no display: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    for (GraphicsApi api : {GraphicsApi::openGL33, GraphicsApi::openGLES30}) {
        RequestContext(api);
        window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (!window->window_) continue;
        window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_) {
            window->api_ = api;
            break;
        }
        // The window was created under the attributes of the failed try, so the next API needs a
        // new one. Clearing the pointer keeps the destructor from destroying it a second time.
        SDL_DestroyWindow(window->window_);
        window->window_ = nullptr;
    }
    if (!window->context_) {
        Log::Error("no OpenGL 3.3 or GLES 3.0 context: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Set only once a context exists, so after a failed Open Current() still returns nullptr.
    current_ = window.get();
    // The swap interval applies to the current context, so this has to follow MakeCurrent. A
    // refusal does not stop the window from opening.
    window->ApplyVSync(Application::vSyncCount());
    if (options.fullscreen) window->SetFullscreen(true);
    // Needed even after the fullscreen call, which syncs only when the switch succeeds.
    window->SyncScreen();
    Log::Info("window {}x{} on {} ({})", window->drawableSize().x, window->drawableSize().y,
              window->videoDriver(), window->api_ == GraphicsApi::openGL33 ? "OpenGL 3.3" : "GLES 3.0");
    return window;
}

Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (current_ == this) current_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    event.window.event == SDL_WINDOWEVENT_RESIZED)
                    SyncScreen();
                else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                    Application::Quit();
                break;
            case SDL_KEYDOWN:
                // Holding the key down must not keep flipping the mode. This break leaves only the
                // switch, so listeners still receive the repeat.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F11 ||
                    (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))
                    FullscreenSetting::Choose(!fullscreen_);
                break;
            default:
                break;
        }
        // Raised last, so a listener reacting to a resize already finds the new size in Screen.
        onEvent.Raise(event);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

Vector2Int Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

Vector2Int Window::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Fullscreen here takes the desktop's resolution without changing the display mode, and 0 goes
// back to a window. fullscreen_ changes only after SDL accepts, so a refused switch leaves it as
// it was.
void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("fullscreen switch refused: {}", SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    SyncScreen();
}

bool Window::ApplyVSync(int count) {
    // Late swap tearing (-1) is not asked for: a count is a count.
    return SDL_GL_SetSwapInterval(count) == 0;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    // SDL gives a rate of 0 when it is unspecified, so that case falls back to 60 like a failed
    // query.
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

std::string Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

void Window::SyncScreen() {
    const Vector2Int size = drawableSize();
    Screen::SetSize(size.x, size.y);
    // When the DPI query fails, Screen keeps the value it had.
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0)
        Screen::SetDpi(ddpi);
}

}  // namespace engine
