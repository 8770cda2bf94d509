/*
 * Runs one Dear ImGui frame on top of the 3D view and lends fonts and texture ids to UI code while
 * that frame is open. The constructor starts the context and both back ends, ProcessEvent feeds in
 * input, and Draw refreshes the fonts, opens the frame, runs the hooks, adds canvas lines and
 * statistics, and renders. The static helpers read file-wide variables set by Draw and
 * EnsureFonts, so one layer at a time is supported. Font pointers last only until the next atlas
 * rebuild and should be fetched anew each frame.
 */
#include "platform/render/detail/ImGuiLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Texture2D.h"
#include "platform/render/detail/FrameData.h"
#include "platform/render/detail/GlResources.h"
#include "platform/render/detail/SystemFonts.h"
#include "platform/runtime/Debug.h"
#include "platform/window/Window.h"

namespace {
/// The UI's typeface; fontconfig finds its files (or a family in its place).
constexpr const char* kFontFamily = "DejaVu Sans";
/// Font sizes on the 1280×720 canvas that the UI picks from.
constexpr float kFontSizes[] = {14.0f, 18.0f, 24.0f, 32.0f, 44.0f};
constexpr float kReferenceHeight = 720.0f;
/// The characters the UI draws: Latin with its accents (Latin-1 and
/// Latin Extended-A, for the game's languages), punctuation such as dashes
/// and the ellipsis, arrows and the geometric shapes (the choosers' ◀ ▶).
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F,
                                    0x2190, 0x21FF, 0x25A0, 0x25FF, 0};

// One entry per size in kFontSizes, at the same index. The fonts belong to ImGui's atlas, so these
// pointers dangle once the atlas is cleared or the context destroyed.
struct FontSet {
    ImFont* regular[std::size(kFontSizes)] = {};
    ImFont* bold[std::size(kFontSizes)] = {};
};
FontSet gFonts;
// Borrowed from Draw's caller for the length of one frame and null otherwise.
GlResources* gResources = nullptr;
float gUiScale = 1.0f;

ImU32 ToImColor(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w));
}

/// Whether the texture lets a dotted or dashed line show at `u` (0…1).
bool TextureOpenAt(const Texture* texture, float u) {
    const auto* image = dynamic_cast<const Texture2D*>(texture);
    // Without a readable picture, whether the texture is null or of another kind, the line is
    // drawn solid.
    if (!image) return true;
    // Repeats the pattern, so 2.25 reads at 0.25. A tiny negative `u` can round up to exactly 1,
    // which is why the column is capped below.
    const float wrapped = u - std::floor(u);
    const int x = std::min(static_cast<int>(wrapped * static_cast<float>(image->width())),
                           image->width() - 1);
    return image->GetPixel(x, image->height() / 2).w > 0.5f;
}
}  // namespace

ImGuiLayer::ImGuiLayer(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window.NativeHandle(), window.GlContext())) return;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) return;
    // Stays false if either back end fails to start; ProcessEvent then ignores events and Draw
    // returns 0.
    ready_ = true;
    EnsureFonts(std::max(0.5f, static_cast<float>(window.DrawableSize().y) / kReferenceHeight));
}

ImGuiLayer::~ImGuiLayer() {
    // The back ends reach their state through the ImGui context, so they shut down before it is
    // destroyed.
    if (ready_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
    gFonts = FontSet{};
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (ready_) ImGui_ImplSDL2_ProcessEvent(&event);
    return false;
}

void ImGuiLayer::EnsureFonts(float uiScale) {
    // Fonts are rasterised for the window's size: rebuilt when it changes by
    // more than a tenth, so text stays crisp at any window size.
    if (fontScale_ > 0.0f && std::abs(uiScale - fontScale_) < fontScale_ * 0.1f) return;
    fontScale_ = uiScale;
    ImGuiIO& io = ImGui::GetIO();
    // Frees every ImFont made so far, so gFonts and FontDefault must both be set again below.
    // ImGui locks the atlas during a frame, so this can run only between frames.
    io.Fonts->Clear();
    if (!fontsLooked_) {
        fontsLooked_ = true;
        fontRegular_ = SystemFonts::Find(kFontFamily, false);
        fontBold_ = SystemFonts::Find(kFontFamily, true);
        // A missing bold file falls back to the regular one, so bold text still appears, just not
        // heavier.
        if (fontBold_.empty()) fontBold_ = fontRegular_;
        if (fontRegular_.empty())
            Debug::LogWarning("UI: fontconfig finds no " + std::string(kFontFamily) +
                              " (install fonts-dejavu-core); using ImGui's font");
    }
    const bool haveFonts = !fontRegular_.empty();
    for (std::size_t i = 0; i < std::size(kFontSizes); ++i) {
        const float pixels = std::round(kFontSizes[i] * uiScale);
        ImFontConfig config;
        config.SizePixels = pixels;
        // ImGui keeps the pointer to kGlyphRanges until the atlas is built, so the array has to
        // have static storage. At 1080 pixels of height the scale is 1.5, and the 18 entry is
        // rasterised at 27 pixels.
        gFonts.regular[i] = haveFonts ? io.Fonts->AddFontFromFileTTF(fontRegular_.c_str(), pixels,
                                                                     nullptr, kGlyphRanges)
                                      : io.Fonts->AddFontDefault(&config);
        gFonts.bold[i] = haveFonts ? io.Fonts->AddFontFromFileTTF(fontBold_.c_str(), pixels,
                                                                  nullptr, kGlyphRanges)
                                   : gFonts.regular[i];
    }
    io.FontDefault = gFonts.regular[1];
    // Before the first frame the back end makes the font texture itself.
    if (framesDrawn_ > 0) {
        // A texture made from the old atlas is in use by now and no longer matches the new glyph
        // positions, so it is replaced.
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    }
}

int ImGuiLayer::Draw(const FrameData& frame, const OverlayContent& overlay, float framebufferScale,
                     GlResources& resources) {
    if (!ready_) return 0;
    const glm::ivec2 points = window_.Size();
    const glm::ivec2 pixels = window_.DrawableSize();
    gUiScale = std::max(0.25f, static_cast<float>(pixels.y) / kReferenceHeight);
    // Has to come before ImGui::NewFrame, which locks the atlas.
    EnsureFonts(gUiScale);
    gResources = &resources;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    const float pointScale =
        points.y > 0 ? static_cast<float>(pixels.y) / static_cast<float>(points.y) : 1.0f;
    // The UI is laid out in drawable pixels; ImGui's points are the window's.
    io.DisplaySize = ImVec2(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    // The size and scale are set after the SDL back end's NewFrame, which writes its own values in
    // window points, and before ImGui::NewFrame, which reads them.
    io.DisplayFramebufferScale = ImVec2(framebufferScale, framebufferScale);
    io.MousePos = ImVec2(io.MousePos.x * pointScale, io.MousePos.y * pointScale);
    ImGui::NewFrame();
    // Hooks run inside the open frame with gResources set, so they may use ImGui as well as
    // TextureId and Font.
    for (const auto& hook : overlay.hooks)
        hook();
    DrawCanvasLines(frame, 1.0f);
    if (overlay.showStats) DrawStats(frame, overlay);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    int drawCalls = 0;
    // Counts the entries of each command buffer; ImGui starts a new one when the texture or clip
    // rectangle changes.
    for (int i = 0; i < data->CmdListsCount; ++i)
        drawCalls += data->CmdLists[i]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    gResources = nullptr;
    ++framesDrawn_;
    return drawCalls;
}

void ImGuiLayer::DrawStats(const FrameData& frame, const OverlayContent& overlay) {
    // overlay.stats must not be null when showStats is set.
    const RenderStats& s = *overlay.stats;
    ImGui::SetNextWindowPos(ImVec2(12.0f * gUiScale, 12.0f * gUiScale));
    ImGui::SetNextWindowBgAlpha(0.72f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration |
                                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    ImGui::PushFont(Font(18.0f));
    if (ImGui::Begin("citybus-stats", nullptr, flags)) {
        const float fps = s.frameMilliseconds > 0.0f ? 1000.0f / s.frameMilliseconds : 0.0f;
        ImGui::Text("%.1f ms  (%.0f fps)", static_cast<double>(s.frameMilliseconds),
                    static_cast<double>(fps));
        ImGui::Text("Draw calls: %d  (shadows %d, UI %d)", s.drawCalls, s.shadowDrawCalls,
                    s.uiDrawCalls);
        ImGui::Text("Triangles: %d", s.triangles);
        ImGui::Text("Renderers: %d drawn, %d culled", s.visibleRenderers, s.culledRenderers);
        ImGui::Text("Cameras: %d   Lights: %d", s.cameras, s.lights);
        ImGui::Text("Quality: %s   %dx%d", frame.quality.name.c_str(), frame.screenSize.x,
                    frame.screenSize.y);
        for (const std::string& line : overlay.lines)
            ImGui::TextUnformatted(line.c_str());
    }
    // ImGui wants End after every Begin, even one that returned false, so it stays outside the
    // `if`.
    ImGui::End();
    ImGui::PopFont();
}

void ImGuiLayer::DrawCanvasLines(const FrameData& frame, float) {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    const float height = static_cast<float>(window_.DrawableSize().y);
    for (const CanvasLine& line : frame.canvasLines) {
        const ImU32 color = ToImColor(line.color);
        const float period = std::max(line.width * line.textureScale, 1.0f);
        // Discrete lines join points in pairs (0-1, 2-3); others form a chain (0-1, 1-2).
        const std::size_t step = line.discrete ? 2 : 1;
        for (std::size_t i = 0; i + 1 < line.points.size(); i += step) {
            const glm::vec2 a = line.points[i], b = line.points[i + 1];
            // Each segment is cut into quarters of the pattern's period, and each piece is kept or
            // skipped by the texture at its middle. With width 4 and scale 3 the period is 12
            // pixels, so a 60-pixel segment gives 20 pieces of 3 pixels, the first sampled at
            // 0.125. The pattern starts afresh at every segment.
            const float length = glm::distance(a, b);
            // Dotted textures become dashes of the texture's pattern.
            const int pieces =
                line.texture ? std::max(1, static_cast<int>(length / (period * 0.25f))) : 1;
            for (int k = 0; k < pieces; ++k) {
                const float t0 = static_cast<float>(k) / static_cast<float>(pieces);
                const float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
                if (line.texture &&
                    !TextureOpenAt(line.texture.get(), (t0 + t1) * 0.5f * length / period))
                    continue;
                const glm::vec2 p0 = glm::mix(a, b, t0), p1 = glm::mix(a, b, t1);
                // Canvas points have y up and ImGui has y down, hence the subtraction from the
                // height.
                draw->AddLine(ImVec2(p0.x, height - p0.y), ImVec2(p1.x, height - p1.y), color,
                              line.width);
            }
        }
    }
}

void* ImGuiLayer::TextureId(const Texture& texture) {
    // Outside Draw there are no resources to ask, so the answer is null.
    if (!gResources) return nullptr;
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(gResources->TextureHandle(texture)));
}

ImFont* ImGuiLayer::Font(float referencePixels, bool bold) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < std::size(kFontSizes); ++i) {
        // The strict comparison gives a tie to the smaller size: 16 lies 2 from both 14 and 18 and
        // picks 14.
        if (std::abs(kFontSizes[i] - referencePixels) <
            std::abs(kFontSizes[best] - referencePixels))
            best = i;
    }
    ImFont* font = bold ? gFonts.bold[best] : gFonts.regular[best];
    return font ? font : ImGui::GetFont();
}

float ImGuiLayer::UiScale() {
    return gUiScale;
}
