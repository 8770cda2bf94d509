#pragma once
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/UIFrameReport.h"
#include "platform/runtime/EngineSystem.h"

class Graphic;
class RenderSystem;
class WindowSystem;
union SDL_Event;

/// The window's view of the UI tree. Every frame it draws the game's UI
/// (`UIDrawList`: canvases back to front, each element's images and texts
/// with their canvas-group alpha, clip, rotation and control tint) with Dear
/// ImGui over the 3D view, in DejaVu Sans, laid out on the 1280×720
/// reference canvas scaled to the window. It feeds the window's pointer and
/// keyboard events to the UIEventSystem (which then stops reading `Input`
/// itself, so the game's emulated pinch never presses a button): mouse
/// moves, presses and releases, the wheel over the UI as a scroll, and typed
/// text, Backspace and Enter for a focused input field. A press on a UI
/// element is kept from the game's touches until it is released; the wheel
/// over the UI scrolls instead of pinching.
///
/// Added after the WindowSystem and the RenderSystem (which must outlive it).
class UIView : public EngineSystem {
public:
    UIView(WindowSystem& window, RenderSystem& render);
    ~UIView() override;

    void BeginFrame() override;

    /// Whether the window's mouse works the UI (the default). Off, the UI
    /// event system reads the pointer from `Input` as it does headless, so a
    /// driver that feeds `Input` (the watched autopilot) works the panels.
    bool feedsPointer = true;
    /// The pictures and texts of the last frame drawn.
    const UIFrameReport& LastFrameReport() const { return report_; }

private:
    bool HandleEvent(const SDL_Event& event);
    void Draw();

    WindowSystem& window_;
    RenderSystem& render_;
    int listener_ = 0;
    int hook_ = 0;
    bool pressOnUi_ = false;
    std::unordered_map<const Graphic*, glm::vec4> tints_;
    UIFrameReport report_;
};
