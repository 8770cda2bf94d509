#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

/// How the game window opens.
struct WindowOptions {
    std::string title = "citybus";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    /// Swap in step with the display (off for screenshot runs).
    bool vsync = true;
};

/// The game window (SDL2) with its OpenGL 3.3 core context. One exists at a
/// time; it owns SDL's video subsystem while it lives.
class Window {
public:
    /// Opens the window, or returns null with the reason logged (no
    /// display, no GL 3.3).
    static std::unique_ptr<Window> Create(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* NativeHandle() const { return window_; }
    void* GlContext() const { return context_; }

    /// Size in screen points and in drawable pixels (they differ on
    /// high-density displays).
    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    /// Dots per inch of the display it is on (96 when unknown).
    float Dpi() const;

    bool IsFullscreen() const { return fullscreen_; }
    /// Desktop-sized borderless fullscreen, or back to the window.
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    void SetTitle(const std::string& title);
    void SwapBuffers();

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
};
