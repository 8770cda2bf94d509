#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ScreenCapture.h"

struct FrameData;
struct RenderStats;

/// What the render system asks a back end to draw on top of the 3D view.
struct OverlayContent {
    /// The F3 statistics panel.
    bool showStats = false;
    const RenderStats* stats = nullptr;
    /// Extra lines for the statistics panel (the demo's key help…).
    std::vector<std::string> lines;
    /// Drawing hooks that run inside the UI frame (the UI view).
    std::vector<std::function<void()>> hooks;
};

/// Draws a built frame. The windowed back end does it with OpenGL and Dear
/// ImGui; the headless one draws nothing. Owned by the RenderSystem.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsHeadless() const = 0;
    /// Size of what is drawn, in pixels.
    virtual glm::ivec2 OutputSize() const = 0;
    /// Draws the frame and the overlay, then writes the screenshots asked for.
    /// `uiDrawCalls` receives the UI's draw calls.
    virtual void DrawFrame(const FrameData& frame, const OverlayContent& overlay,
                           std::span<const ScreenCapture::Request> captures, int& uiDrawCalls) = 0;
};
