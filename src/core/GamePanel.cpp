/*
 * Keeps the controller's HUD-loaded flag in step with this component being enabled, and switches
 * the driving HUD on and off from the selection events. Both the controller and the HUD object may
 * be absent, and then the step is skipped.
 */
#include "core/GamePanel.h"

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/GameObject.h"

void GamePanel::OnEnable() {
    connections_.Connect(GameEvents::OnVehicleSelectStart, this,
                         &GamePanel::HandleOnVehicleSelectStart);
    connections_.Connect(GameEvents::OnVehicleSelected, this, &GamePanel::HandleOnVehicleSelected);
    connections_.Connect(GameEvents::OnBusLineSelected, this, &GamePanel::HandleOnBusLineSelected);
    if (GameController* game = GameController::GetInstance()) game->isGUILoaded = true;
}

void GamePanel::OnDisable() {
    connections_.DisconnectAll();
    if (GameController* game = GameController::GetInstance()) game->isGUILoaded = false;
}

void GamePanel::HandleOnVehicleSelectStart(Vehicle*) {
    if (GameObject* shown = gui.Get()) shown->SetActive(false);
}

// The HUD hidden at selection start stays hidden here; only choosing a line shows it.
void GamePanel::HandleOnVehicleSelected(Vehicle*) {}

void GamePanel::HandleOnBusLineSelected(BusLine*) {
    if (GameObject* shown = gui.Get()) shown->SetActive(true);
}
