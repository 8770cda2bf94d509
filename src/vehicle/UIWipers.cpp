/*
 * Moves a two-position wiper lever and keeps it in step with the wiper events. A drag turns the
 * lever and raises an event; the handlers of the on and off events set the lever again and pass
 * the switch to the game controller, so a drag and a key end in the same place.
 */
#include "vehicle/UIWipers.h"

#include "core/GameController.h"
#include "hubs/HudEvents.h"

void UIWipers::OnEnable() {
    connections_.Connect(HudEvents::OnTurnOnWipersAction, this, &UIWipers::WipersOn);
    connections_.Connect(HudEvents::OnTurnOffWipersAction, this, &UIWipers::WipersOff);
}

void UIWipers::OnDisable() {
    connections_.DisconnectAll();
}

void UIWipers::DragEvent(float verticalMovement) {
    if (!wheelBeingHeld) return;
    sign = changeSide ? -SignOf(verticalMovement) : SignOf(verticalMovement);
    HudEvents* hud = HudEvents::GetInstance();
    if (sign > 0 && wheelAngle == 0.0f) {
        wheelAngle = maximumAngle;
        ShowAngle();
        // Ends the press before the event goes out, so further movement in this drag does nothing
        // until the lever is pressed again.
        wheelBeingHeld = false;
        if (hud) hud->TurnOnWipers();
    } else if (sign < 0 && wheelAngle > 0.0f) {
        wheelAngle = 0.0f;
        ShowAngle();
        wheelBeingHeld = false;
        if (hud) hud->TurnOffWipers();
    }
}

void UIWipers::WipersOn() {
    // The key switches them too: the lever shows it.
    wheelAngle = maximumAngle;
    // Setting the angle a second time after a drag changes nothing, and no event is raised from
    // here, so the handlers cannot loop.
    ShowAngle();
    if (GameController* game = GameController::GetInstance())
        game->VehicleWipersTunrOn(GameController::CurrentVehicle());
}

void UIWipers::WipersOff() {
    wheelAngle = 0.0f;
    ShowAngle();
    if (GameController* game = GameController::GetInstance())
        game->VehicleWipersTunrOff(GameController::CurrentVehicle());
}
