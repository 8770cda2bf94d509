/*
 * Opens an SDL window with its OpenGL context and wraps the calls made on them. Create works in a
 * fixed order: video, context attributes, window, context, then swap interval and fullscreen. The
 * Window object exists before its handles do, so when a later step fails, its destructor releases
 * what was already made.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include "platform/runtime/Debug.h"

namespace {
constexpr float kDefaultDpi = 96.0f;

bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Debug::LogError(std::string("Window: SDL could not start video: ") + SDL_GetError());
        return false;
    }
    return true;
}

// Has to run before SDL_CreateWindow, because SDL uses these attributes when it creates the window
// and the context.
void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (!InitVideo()) return nullptr;
    RequestCoreContext();
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->window_) {
        Debug::LogError(std::string("Window: could not open a window: ") + SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        Debug::LogError(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    // The swap interval applies to the current context, so this comes first.
    SDL_GL_MakeCurrent(window->window_, window->context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    if (options.fullscreen) window->SetFullscreen(true);
    return window;
}

// Either handle may be null when Create gave up halfway. The context is deleted before the window
// it was made for.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

float Window::Dpi() const {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // The default covers an unknown display, a failed query and a reported value of zero or less.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0.0f) {
        return kDefaultDpi;
    }
    return ddpi;
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Window: fullscreen switch failed: ") + SDL_GetError());
        return;
    }
    // Changed only once SDL accepts the switch, so after a failure ToggleFullscreen tries the same
    // direction again.
    fullscreen_ = fullscreen;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}
