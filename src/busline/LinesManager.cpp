/*
 * Adds up one drive's tallies from game events while enabled, and zeroes them when a line is
 * selected.
 */
#include "busline/LinesManager.h"

#include "hubs/GameEvents.h"

void LinesManager::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &LinesManager::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnBusStopDone, this, &LinesManager::HandleOnBusStopDone);
    connections_.Connect(GameEvents::OnVehicleCollision, this,
                         &LinesManager::HandleOnVehicleCollision);
    connections_.Connect(GameEvents::OnVehicleLightTicket, this,
                         &LinesManager::HandleOnVehicleLightTicket);
}

void LinesManager::OnDisable() {
    connections_.DisconnectAll();
}

void LinesManager::HandleOnBusLineSelected(BusLine*) {
    fares = 0;
    late = 0.0f;
    early = 0.0f;
    coins = 0;
    ticketErrors = 0;
    lights = 0;
}

// Margins of 12, -5 and -3 seconds leave early at 12 and late at -8, so late is a sum at or below
// zero. A margin of exactly 0 takes the else branch and adds nothing.
void LinesManager::HandleOnBusStopDone(float time, int coinsEarned) {
    if (time > 0.0f) {
        early += time;
    } else {
        late += time;
    }
    coins += coinsEarned;
}

void LinesManager::HandleOnVehicleCollision(Vehicle*) {
    fares += kCollisionFare;
}

void LinesManager::HandleOnVehicleLightTicket(Vehicle*) {
    lights += kLightFare;
}
