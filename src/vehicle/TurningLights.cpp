/*
 * Moves a three-position lever by drags and reports each move as an indicator click. The lever
 * only sends the side; the indicator buttons decide whether that click means on or off.
 */
#include "vehicle/TurningLights.h"

#include "hubs/HudEvents.h"
#include "vehicle/TurnLight.h"

void TurningLights::OnEnable() {
    connections_.Connect(HudEvents::OnTurnLightOffAction, this, &TurningLights::TurnLightOff);
}

void TurningLights::OnDisable() {
    connections_.DisconnectAll();
}

void TurningLights::DragEvent(float verticalMovement) {
    if (!wheelBeingHeld) return;
    sign = SignOf(verticalMovement);
    TurnLight::TurnDirections direction;
    if (sign > 0 && wheelAngle == 0.0f) {
        wheelAngle = maximumAngle;
        direction = TurnLight::TurnDirections::RIGHT;
    } else if (sign < 0 && wheelAngle > 0.0f) {
        wheelAngle = 0.0f;
        // Going back to the middle sends the side being left, because a click on a blinking side
        // switches it off.
        direction = TurnLight::TurnDirections::RIGHT;
    } else if (sign > 0 && wheelAngle < 0.0f) {
        wheelAngle = 0.0f;
        direction = TurnLight::TurnDirections::LEFT;
    } else if (sign < 0 && wheelAngle == 0.0f) {
        wheelAngle = -maximumAngle;
        direction = TurnLight::TurnDirections::LEFT;
    } else {
        // A drag that cannot move the lever leaves the press unused, so turning back within the
        // same press still works.
        return;
    }
    ShowAngle();
    // Uses up the press, so going from right to left takes two.
    wheelBeingHeld = false;
    if (HudEvents* hud = HudEvents::GetInstance()) hud->TurnLightClicked(direction);
}

void TurningLights::TurnLightOff() {
    wheelAngle = 0.0f;
    ShowAngle();
}
