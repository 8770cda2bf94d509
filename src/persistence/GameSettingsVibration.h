#pragma once
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

/// One vibration choice in the options screen, on a Toggle: before its first
/// frame the toggle is on exactly when `state` is the current setting; a
/// click stores `state`.
class GameSettingsVibration : public Component, public IPointerClickHandler {
public:
    enum class VibrationState { OFF = 0, ON = 1 };

    VibrationState state = VibrationState::ON;

    void Start() override;
    void OnPointerClick(PointerEventData& eventData) override;
};
