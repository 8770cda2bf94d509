#pragma once
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

/// One camera-rotation choice in the options screen, on a Toggle: before its
/// first frame the toggle is on exactly when `state` is the current setting;
/// a click stores `state`.
class GameSettingsCameraRotation : public Component, public IPointerClickHandler {
public:
    enum class CameraRotation { OFF = 0, ON = 1 };

    CameraRotation state = CameraRotation::ON;

    void Start() override;
    void OnPointerClick(PointerEventData& eventData) override;
};
