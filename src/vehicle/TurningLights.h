#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Graphic;
class RectTransform;

/// The indicator lever of the HUD. A drag acts once per press: up from the
/// middle sets the right indicator, down from the right position switches
/// it off again; down from the middle sets the left one, up from the left
/// position switches it off. Each move raises `HudEvents.TurnLightClicked`
/// (handled by the indicator buttons); `HudEvents.OnTurnLightOffAction` puts
/// the lever back in the middle.
class TurningLights : public Component {
public:
    ObjectPtr<Graphic> UI_Element;
    ObjectPtr<RectTransform> rectT;
    /// Lever angle of a set indicator, degrees.
    float maximumAngle = 30.0f;
    /// Current lever angle: positive right, negative left, 0 in the middle.
    float wheelAngle = 0.0f;
    bool wheelBeingHeld = false;
    /// Sign of the last vertical movement.
    int sign = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void PressEvent();
    /// One step of a drag that moved `verticalMovement` pixels (up positive).
    void DragEvent(float verticalMovement);
    void ReleaseEvent(float verticalMovement);
    /// Handler of `HudEvents.OnTurnLightOffAction`.
    void TurnLightOff();

private:
    void ShowAngle();
    EventConnections connections_;
};
