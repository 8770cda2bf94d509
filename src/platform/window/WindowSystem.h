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
/// frame it drains SDL's events and writes what the player does into
/// `Input`: keys, the mouse (also as a touch, and the wheel as a pinch,
/// see PointerTouchEmulator), game pads in SDL's game-controller layout
/// under the names the driving bindings read (axes "PadLeftX", "PadLeftY",
/// "PadRightX", "PadRightY", −1…1 with y up, "PadTriggerLeft",
/// "PadTriggerRight", 0…1; buttons "PadA", "PadB", "PadX", "PadY",
/// "PadLeftShoulder", "PadRightShoulder", "PadLeftStick", "PadRightStick",
/// "PadStart", "PadBack", "PadDpadUp"/"Down"/"Left"/"Right"), the left
/// stick also as "Horizontal" and "Vertical", which the arrow and WASD keys
/// drive too, and the
/// screen size and dpi. Focus and minimising become the components'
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
    void HandleController(const SDL_Event& event);
    void UpdateAxes();
    void UpdateScreen();

    Window& window_;
    PointerTouchEmulator touches_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListenerId_ = 1;
    std::vector<void*> controllers_;
    glm::vec2 leftStick_{0.0f};
    bool minimized_ = false;
};
