#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/EngineSystem.h"
#include "platform/window/PointerTouchEmulator.h"

class Window;
union SDL_Event;

/// The window's input feed, as an engine system. At the start of every
/// frame it drains SDL's events (all but the joystick and pad events, which
/// are the GamePadSystem's) and writes what the player does into `Input`:
/// keys, the mouse (also as a touch, and the wheel as a pinch, see
/// PointerTouchEmulator), the axes "Horizontal" and "Vertical" from the
/// arrow and WASD keys and the driving pad's left stick, and the screen
/// size and dpi. Focus and minimising become the components'
/// OnApplicationFocus / OnApplicationPause; closing the window asks the
/// Engine to quit. F11 and Alt+Enter toggle fullscreen.
class WindowSystem : public EngineSystem {
public:
    explicit WindowSystem(Window& window);
    ~WindowSystem() override;

    void BeginFrame() override;

    /// Whether the "Horizontal" and "Vertical" axes are made from the arrow
    /// keys, WASD and the left stick each frame (the default). Off, they are
    /// left to whoever sets them (the watched autopilot steers through them).
    bool feedsKeyAxes = true;
    /// Whether the mouse moves `Input`'s pointer, buttons and touches (the
    /// default). Off, they are left to whoever sets them (the watched
    /// autopilot clicks the panels through them).
    bool feedsPointer = true;

    /// Sees every SDL event before the game does (the UI view). Return
    /// true to keep a pointer event from the game's mouse and touches (a
    /// press on a UI control), or a key press from its keys (typing).
    using EventListener = std::function<bool(const SDL_Event&)>;
    int AddEventListener(EventListener listener);
    void RemoveEventListener(int id);

    Window& window() { return window_; }
    /// SDL window coordinates (points, y down) to screen pixels, y up from
    /// the bottom-left corner: the frame of `Input` and the UI.
    glm::vec2 ToScreen(int x, int y) const;

private:
    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleKey(const SDL_Event& event, bool down);
    void HandlePointer(const SDL_Event& event);
    void UpdateAxes();
    void UpdateScreen();

    Window& window_;
    PointerTouchEmulator touches_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListenerId_ = 1;
    bool minimized_ = false;
};
