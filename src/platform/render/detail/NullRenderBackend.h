#pragma once
#include "platform/render/RenderBackend.h"

/// No window, no GL: frames are built (so counts and visibility work) but
/// nothing is drawn, and screenshots report failure.
class NullRenderBackend : public RenderBackend {
public:
    bool IsHeadless() const override { return true; }
    glm::ivec2 OutputSize() const override;
    void DrawFrame(const FrameData& frame, const OverlayContent& overlay,
                   std::span<const ScreenCapture::Request> captures, int& uiDrawCalls) override;
};
