#pragma once
#include "platform/runtime/EventConnections.h"
#include "vehicle/DragLever.h"

/// The indicator lever of the HUD. A drag acts once per press: up from the
/// middle sets the right indicator, down from the right position switches
/// it off again; down from the middle sets the left one, up from the left
/// position switches it off. Each move raises `HudEvents.TurnLightClicked`
/// (handled by the indicator buttons); `HudEvents.OnTurnLightOffAction` puts
/// the lever back in the middle.
class TurningLights : public DragLever {
public:
    void OnEnable() override;
    void OnDisable() override;

    void DragEvent(float verticalMovement) override;
    /// Handler of `HudEvents.OnTurnLightOffAction`.
    void TurnLightOff();

private:
    EventConnections connections_;
};
