/*
 * Keeps the HUD's damage gauge in step with the current bus. Each subscribed event, like enabling,
 * ends in the same full recomputation from the bus, so the gauge keeps no count of its own.
 */
#include "vehicle/DamageDisplay.h"

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/TruckEvents.h"
#include "persistence/SingleTruck.h"
#include "platform/ui/Image.h"
#include "vehicle/Vehicle.h"

// Health 5 with 2 collisions gives 3 / 5 = 0.6; health 0 with no collisions returns before the
// division.
float DamageDisplay::Fill(int health, int collisions) {
    const int left = health - collisions;
    if (left < 1) return 0.0f;
    return static_cast<float>(left) / static_cast<float>(health);
}

void DamageDisplay::OnEnable() {
    connections_.Connect(TruckEvents::OnAccidentAction, this,
                         &DamageDisplay::HandleOnAccidentAction);
    connections_.Connect(GameEvents::OnVehicleSelected, this,
                         &DamageDisplay::HandleOnVehicleSelected);
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &DamageDisplay::HandleOnBusLineSelected);
    HandleOnAccidentAction();
}

void DamageDisplay::OnDisable() {
    connections_.DisconnectAll();
}

void DamageDisplay::HandleOnAccidentAction() {
    const Vehicle* bus = GameController::CurrentVehicle();
    Image* gauge = slider.Get();
    if (!bus || !gauge) return;
    // A bus without a truckObject counts as health 0.
    const int health = bus->truckObject ? bus->truckObject->health : 0;
    gauge->SetFillAmount(Fill(health, bus->collisionCounter));
}
