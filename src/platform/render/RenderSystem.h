#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderStats.h"
#include "platform/runtime/EngineSystem.h"

class RenderBackend;
class WindowSystem;
struct FrameData;

/// The renderer as an engine system. In the render phase of every frame it
/// builds what each enabled camera sees (culling, sorting, lights, shadows,
/// particles, lines, flares) and has its back end draw it, then the UI and
/// the F3 statistics overlay, then the screenshots asked for.
/// It reads the scene and never changes game state.
///
///     engine.AddSystem(RenderSystem::CreateHeadless());       // tests
///     engine.AddSystem(RenderSystem::CreateForWindow(windowSystem)); // the game
class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    /// No window, no GL: frames are still built and counted.
    static std::unique_ptr<RenderSystem> CreateHeadless();
    /// OpenGL 3.3 core in the window of `windowSystem` (both must outlive the system), with
    /// Dear ImGui for the UI. Null (and an error logged) when GL fails.
    static std::unique_ptr<RenderSystem> CreateForWindow(WindowSystem& windowSystem);

    void Render() override;

    bool IsHeadless() const;
    /// Frames are drawn (the default). A run catching up with real time
    /// steps several frames and draws only the last; a screenshot asked for
    /// meanwhile is taken in the next drawn frame.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool IsDrawing() const { return drawing_; }
    /// What the last frame drew.
    const RenderStats& LastFrameStats() const { return stats_; }
    /// The last frame as built (tests look at what was culled and sorted).
    const FrameData& LastFrame() const { return *frame_; }

    /// The F3 overlay: draw calls, triangles, cameras, quality, frame time.
    /// F3 toggles it while a window is open.
    void SetOverlayVisible(bool visible) { overlayVisible_ = visible; }
    bool IsOverlayVisible() const { return overlayVisible_; }
    /// Lines shown under the statistics (cleared by the caller).
    std::vector<std::string>& OverlayLines() { return overlayLines_; }

    /// Runs `hook` inside the UI frame every frame (the UI view draws the
    /// game's UI tree there). Returns an id for RemoveUiHook.
    int AddUiHook(std::function<void()> hook);
    void RemoveUiHook(int id);

private:
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<FrameData> frame_;
    RenderStats stats_;
    std::uint64_t frameNumber_ = 0;
    bool overlayVisible_ = false;
    bool drawing_ = true;
    std::vector<std::string> overlayLines_;
    std::vector<std::pair<int, std::function<void()>>> uiHooks_;
    int nextHookId_ = 1;
};
