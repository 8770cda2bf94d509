/*
 * Stands in for drawing when there is no window: the output size comes from Input, no UI draw
 * calls are counted, and each capture request is logged and answered with a failure, so listeners
 * still hear back.
 */
#include "platform/render/detail/NullRenderBackend.h"

#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"

glm::ivec2 NullRenderBackend::OutputSize() const {
    return glm::ivec2(Input::ScreenSize());
}

void NullRenderBackend::DrawFrame(const FrameData&, const OverlayContent&,
                                  std::span<const ScreenCapture::Request> captures,
                                  int& uiDrawCalls) {
    uiDrawCalls = 0;
    for (const ScreenCapture::Request& request : captures) {
        Debug::Log("ScreenCapture: no window, screenshot " + request.path + " not taken");
        ScreenCapture::screenshotTaken.Invoke(request.path, false);
    }
}
