#pragma once
#include <cstdint>
#include <string>

struct FrameData;
struct OverlayContent;
struct ImFont;
class GlResources;
class Texture;
class Window;
union SDL_Event;

/// Dear ImGui in the game window: its SDL2 and OpenGL3 back ends, the
/// DejaVu Sans fonts sized for the window (a 1280×720 reference canvas
/// scaled to the window), and the drawing on top of the 3D view: the UI
/// hooks, the canvas lines and the F3 statistics panel.
class ImGuiLayer {
public:
    explicit ImGuiLayer(Window& window);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    bool IsReady() const { return ready_; }
    /// Passes an SDL event to ImGui; never keeps it from the game.
    bool ProcessEvent(const SDL_Event& event);
    /// Draws one UI frame into the bound framebuffer, whose pixels are
    /// `framebufferScale` times the window's drawable pixels. Returns the
    /// number of draw calls.
    int Draw(const FrameData& frame, const OverlayContent& overlay, float framebufferScale,
             GlResources& resources);

    /// While a UI frame is drawn: the ImGui texture id of a texture, and
    /// the font nearest a pixel size on the 1280×720 canvas.
    static void* TextureId(const Texture& texture);
    static ImFont* Font(float referencePixels, bool bold = false);
    /// Window pixels per reference pixel.
    static float UiScale();

private:
    void EnsureFonts(float uiScale);
    void DrawStats(const FrameData& frame, const OverlayContent& overlay);
    void DrawCanvasLines(const FrameData& frame, float pixelsToPoints);

    Window& window_;
    bool ready_ = false;
    float fontScale_ = 0.0f;
    /// The font files, looked up once (empty: ImGui's built-in font).
    bool fontsLooked_ = false;
    std::string fontRegular_;
    std::string fontBold_;
    std::uint64_t framesDrawn_ = 0;
};
