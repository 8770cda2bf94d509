#pragma once
#include <memory>

#include "platform/render/RenderBackend.h"
#include "platform/render/detail/GlResources.h"

class GlScenePass;
class ImGuiLayer;
class Window;
class WindowSystem;
struct CameraFrame;

/// The windowed back end: OpenGL 3.3 core through libepoxy. Cameras with a
/// target texture draw into it; the screen's cameras draw into an offscreen
/// target at the quality level's resolution scale (multisampled on high),
/// which is then stretched onto the window; the UI (Dear ImGui) is drawn
/// at full resolution on top. Screenshots read the finished image back;
/// a super-sized one draws the whole frame into a larger target first.
class GlRenderBackend : public RenderBackend {
public:
    explicit GlRenderBackend(WindowSystem& windowSystem);
    ~GlRenderBackend() override;

    bool IsReady() const { return ready_; }
    bool IsHeadless() const override { return false; }
    glm::ivec2 OutputSize() const override;
    void DrawFrame(const FrameData& frame, const OverlayContent& overlay,
                   std::span<const ScreenCapture::Request> captures, int& uiDrawCalls) override;

private:
    void DrawTextureCameras(const FrameData& frame);
    void DrawScreenCameras(const FrameData& frame, glm::ivec2 outputSize);
    GLuint PresentScene(glm::ivec2 outputSize, bool toCapture);
    void WriteScreenshots(std::span<const ScreenCapture::Request> captures, glm::ivec2 size);

    WindowSystem& windowSystem_;
    Window& window_;
    GlResources resources_;
    std::unique_ptr<GlScenePass> scene_;
    std::unique_ptr<ImGuiLayer> imgui_;
    GlTarget sceneTarget_;
    GlTarget resolveTarget_;
    GlTarget captureTarget_;
    int listenerId_ = 0;
    bool ready_ = false;
};
