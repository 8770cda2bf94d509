/*
 * Draws a built FrameData into the window with OpenGL and saves requested screenshots. DrawFrame
 * runs the stages in a fixed order: texture cameras, screen cameras into an offscreen scene
 * target, scaling to the output size, then the UI on top at full output resolution. When pictures
 * are wanted, the output is a capture target that is read back and then copied to the window. The
 * offscreen targets are kept between frames and remade when their size or sample count no longer
 * matches. The window's GL context must be current throughout, including in the destructor.
 */
#include "platform/render/detail/GlRenderBackend.h"

#include <filesystem>
#include <vector>

#include <SDL.h>
#include <stb_image_write.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/detail/FrameData.h"
#include "platform/render/detail/GlScenePass.h"
#include "platform/render/detail/ImGuiLayer.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/AtomicFile.h"
#include "platform/window/Device.h"
#include "platform/window/Window.h"
#include "platform/window/WindowSystem.h"

namespace {
constexpr std::uint64_t kSweepEveryFrames = 120;

// Turns a viewport in screen pixels into one in scene target pixels: (640, 0, 640, 720) at a scale
// of 0.5 becomes (320, 0, 320, 360). Width and height stay at least 1.
glm::ivec4 Scaled(const glm::ivec4& viewport, glm::vec2 scale) {
    return glm::ivec4(static_cast<int>(static_cast<float>(viewport.x) * scale.x),
                      static_cast<int>(static_cast<float>(viewport.y) * scale.y),
                      std::max(1, static_cast<int>(static_cast<float>(viewport.z) * scale.x)),
                      std::max(1, static_cast<int>(static_cast<float>(viewport.w) * scale.y)));
}

// glGetString returns null on an error, and a std::string must not be built from null.
std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}
}  // namespace

GlRenderBackend::GlRenderBackend(WindowSystem& windowSystem)
    : windowSystem_(windowSystem), window_(windowSystem.window()) {
    // The version comes as ten times the major plus the minor number, so 33 is 3.3. Returning here
    // leaves the scene pass and the UI layer unmade.
    if (epoxy_gl_version() < 33) {
        Debug::LogError("Renderer: OpenGL 3.3 is needed, the driver offers " +
                        std::to_string(epoxy_gl_version() / 10) + "." +
                        std::to_string(epoxy_gl_version() % 10));
        return;
    }
    Device::SetGraphics("OpenGLCore", GlString(GL_RENDERER) + " (" + GlString(GL_VERSION) + ")");
    scene_ = std::make_unique<GlScenePass>(resources_);
    imgui_ = std::make_unique<ImGuiLayer>(window_);
    listenerId_ = windowSystem_.AddEventListener(
        [this](const SDL_Event& e) { return imgui_->ProcessEvent(e); });
    ready_ = scene_->IsReady() && imgui_->IsReady();
}

// The listener goes first, because it calls into imgui_. The scene pass holds a reference to
// resources_ and is destroyed here, while that member still exists.
GlRenderBackend::~GlRenderBackend() {
    windowSystem_.RemoveEventListener(listenerId_);
    sceneTarget_.Release();
    resolveTarget_.Release();
    captureTarget_.Release();
    imgui_.reset();
    scene_.reset();
    Device::SetGraphics("Null", "");
}

glm::ivec2 GlRenderBackend::OutputSize() const {
    return window_.DrawableSize();
}

// These viewports are already in the texture's own pixels, so unlike those of the screen cameras
// they are passed on unscaled.
void GlRenderBackend::DrawTextureCameras(const FrameData& frame) {
    for (const CameraFrame& view : frame.cameras) {
        if (!view.target) continue;
        GlTarget& target = resources_.TargetFor(*view.target);
        if (!target.framebuffer) continue;
        scene_->DrawCamera(frame, view, target.framebuffer, view.viewport);
    }
}

void GlRenderBackend::DrawScreenCameras(const FrameData& frame, glm::ivec2 outputSize) {
    const float scale = std::clamp(frame.quality.resolutionScale, 0.25f, 1.0f);
    const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::vec2(outputSize) * scale), glm::ivec2(1));
    const int samples = frame.quality.antiAliasing > 1 ? frame.quality.antiAliasing : 0;
    // The target is remade just when size or samples differ. If a multisampled one can't be made,
    // a plain one takes its place.
    if (!sceneTarget_.Matches(sceneSize, samples) && !sceneTarget_.Make(sceneSize, samples) &&
        samples) {
        sceneTarget_.Make(sceneSize, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget_.framebuffer);
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    // glClear leaves depth untouched while depth writes are off, so they are switched on first.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const glm::vec2 toScene =
        glm::vec2(sceneSize) / glm::vec2(glm::max(frame.screenSize, glm::ivec2(1)));
    for (const CameraFrame& view : frame.cameras) {
        if (view.target) continue;
        scene_->DrawCamera(frame, view, sceneTarget_.framebuffer, Scaled(view.viewport, toScene));
    }
}

GLuint GlRenderBackend::PresentScene(glm::ivec2 outputSize, bool toCapture) {
    GLuint source = sceneTarget_.framebuffer;
    // OpenGL doesn't scale while resolving samples to a different size, so a multisampled scene is
    // first resolved at its own size and scaled by the second blit.
    if (sceneTarget_.samples > 1) {
        if (!resolveTarget_.Matches(sceneTarget_.size, 0))
            resolveTarget_.Make(sceneTarget_.size, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneTarget_.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveTarget_.framebuffer);
        glBlitFramebuffer(0, 0, sceneTarget_.size.x, sceneTarget_.size.y, 0, 0, sceneTarget_.size.x,
                          sceneTarget_.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveTarget_.framebuffer;
    }
    GLuint destination = 0;
    if (toCapture) {
        if (!captureTarget_.Matches(outputSize, 0)) captureTarget_.Make(outputSize, 0);
        destination = captureTarget_.framebuffer;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    const bool same = sceneTarget_.size == outputSize;
    glBlitFramebuffer(0, 0, sceneTarget_.size.x, sceneTarget_.size.y, 0, 0, outputSize.x,
                      outputSize.y, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    // Leaves the destination bound with a full viewport, ready for the UI to be drawn over the
    // scene.
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, outputSize.x, outputSize.y);
    return destination;
}

void GlRenderBackend::DrawFrame(const FrameData& frame, const OverlayContent& overlay,
                                std::span<const ScreenCapture::Request> captures,
                                int& uiDrawCalls) {
    // Set before the ready check, so the caller reads 0 when nothing is drawn.
    uiDrawCalls = 0;
    if (!ready_) return;
    resources_.SetFrame(frame.frameNumber);
    resources_.SetAnisotropy(frame.quality.anisotropy);
    // One picture serves the whole batch of requests, made at the largest super size among them.
    int superSize = 1;
    for (const ScreenCapture::Request& r : captures)
        superSize = std::max(superSize, r.superSize);
    const glm::ivec2 windowSize = window_.DrawableSize();
    // A super-sized picture stays within what the driver can render.
    GLint largest = 4096;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // With a 2560×1440 window and a limit of 16384, a super size of 8 drops to 6, as 7 × 2560 =
    // 17920 is still too large.
    while (superSize > 1 && std::max(windowSize.x, windowSize.y) * superSize > largest)
        --superSize;
    const glm::ivec2 outputSize = windowSize * superSize;
    const bool capture = !captures.empty();

    // Texture cameras come first, so that materials showing their textures on screen get this
    // frame's picture.
    DrawTextureCameras(frame);
    DrawScreenCameras(frame, outputSize);
    const GLuint finalTarget = PresentScene(outputSize, capture);
    uiDrawCalls = imgui_->Draw(frame, overlay, static_cast<float>(superSize), resources_);
    if (capture) {
        // Read after the UI was drawn, so the pictures include it. The scene went to the capture
        // target instead of the window, hence the blit that follows.
        WriteScreenshots(captures, outputSize);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, finalTarget);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, outputSize.x, outputSize.y, 0, 0, windowSize.x, windowSize.y,
                          GL_COLOR_BUFFER_BIT, superSize > 1 ? GL_LINEAR : GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_.SwapBuffers();
    if (frame.frameNumber % kSweepEveryFrames == 0) resources_.Sweep(frame.frameNumber);
}

// Reports the outcome through screenshotTaken once per request, on failure too, so a listener
// isn't left waiting.
void GlRenderBackend::WriteScreenshots(std::span<const ScreenCapture::Request> captures,
                                       glm::ivec2 size) {
    if (!captureTarget_.framebuffer) {
        for (const ScreenCapture::Request& request : captures) {
            Debug::LogError("ScreenCapture: no target to draw " + request.path + " into");
            ScreenCapture::screenshotTaken.Invoke(request.path, false);
        }
        return;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) *
                                     static_cast<std::size_t>(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, captureTarget_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The screen's alpha means nothing in a picture.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    // glReadPixels returns the bottom row first, while a PNG starts at the top.
    stbi_flip_vertically_on_write(1);
    // Encoded in memory and saved as the game saves its files: only over a
    // regular file, never half a picture.
    std::vector<std::uint8_t> png;
    // The encoder may hand over its output in several pieces, so they are appended in turn.
    const auto append = [](void* out, void* data, int bytes) {
        auto* to = static_cast<std::vector<std::uint8_t>*>(out);
        const auto* from = static_cast<const std::uint8_t*>(data);
        to->insert(to->end(), from, from + bytes);
    };
    const bool encoded =
        stbi_write_png_to_func(append, &png, size.x, size.y, 4, pixels.data(), size.x * 4) != 0;
    for (const ScreenCapture::Request& request : captures) {
        std::error_code error;
        const std::filesystem::path path(request.path);
        // The error_code overload keeps a folder that can't be made from throwing in the middle of
        // a frame.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
        const AtomicFile::Result saved =
            encoded ? AtomicFile::Write(request.path, png)
                    : AtomicFile::Result{AtomicFile::Error::Io, "the picture was not encoded", ""};
        if (!saved)
            Debug::LogError("ScreenCapture: could not write " + request.path + ": " +
                            saved.message);
        ScreenCapture::screenshotTaken.Invoke(request.path, saved.Ok());
    }
}

// Null tells the caller that no window rendering is possible. The rejected backend is destroyed on
// return, which takes back its event listener and resets the Device graphics entry.
std::unique_ptr<RenderSystem> RenderSystem::CreateForWindow(WindowSystem& windowSystem) {
    auto backend = std::make_unique<GlRenderBackend>(windowSystem);
    if (!backend->IsReady()) return nullptr;
    return std::make_unique<RenderSystem>(std::move(backend));
}
