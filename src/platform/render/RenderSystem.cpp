/*
 * Runs one frame from scene to screen: FrameBuilder fills the reused FrameData, then the back end
 * draws it with the overlay, UI hooks and pending screenshots.
 */
#include "platform/render/RenderSystem.h"

#include "platform/input/Input.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/detail/FrameBuilder.h"
#include "platform/render/detail/FrameData.h"
#include "platform/render/detail/NullRenderBackend.h"
#include "platform/runtime/Time.h"

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), frame_(std::make_unique<FrameData>()) {}

// Defined here because the header only forward-declares the types its unique_ptr members delete.
RenderSystem::~RenderSystem() = default;

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless() {
    return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>());
}

bool RenderSystem::IsHeadless() const {
    return backend_->IsHeadless();
}

void RenderSystem::Render() {
    // Leaving before TakePending keeps screenshot requests waiting for the next drawn frame.
    if (!drawing_) return;
    if (!backend_->IsHeadless() && Input::GetKeyDown(KeyCode::F3))
        overlayVisible_ = !overlayVisible_;
    ++frameNumber_;
    FrameBuilder::Build(*frame_, backend_->OutputSize(), frameNumber_,
                        Time::RealtimeSinceStartup());

    OverlayContent overlay;
    overlay.showStats = overlayVisible_;
    overlay.stats = &stats_;
    overlay.lines = overlayLines_;
    for (const auto& [id, hook] : uiHooks_)
        overlay.hooks.push_back(hook);

    const std::vector<ScreenCapture::Request> captures = ScreenCapture::TakePending();
    int uiDrawCalls = 0;
    frame_->stats.frameMilliseconds = Time::UnscaledDeltaTime() * 1000.0f;
    // The panel reads `stats_` while the UI is still being drawn, so it shows the previous frame's
    // UI count; the real one is stored after DrawFrame.
    frame_->stats.uiDrawCalls = stats_.uiDrawCalls;
    stats_ = frame_->stats;
    backend_->DrawFrame(*frame_, overlay, captures, uiDrawCalls);
    stats_.uiDrawCalls = uiDrawCalls;
}

int RenderSystem::AddUiHook(std::function<void()> hook) {
    uiHooks_.emplace_back(nextHookId_, std::move(hook));
    // Ids start at 1 and are not reused after removal.
    return nextHookId_++;
}

void RenderSystem::RemoveUiHook(int id) {
    std::erase_if(uiHooks_, [id](const auto& entry) { return entry.first == id; });
}
