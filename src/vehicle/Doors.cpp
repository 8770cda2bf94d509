/*
 * Shows the stop button on entering a bay and turns a press on it into the start of boarding.
 * OpenDoors does not hide the button; the boarding event's handler does.
 */
#include "vehicle/Doors.h"

#include "hubs/GameEvents.h"
#include "platform/audio/SoundGroups.h"

void Doors::OnEnable() {
    // Starts hidden until an enter event arrives, even if the bus already stands in a bay.
    ShowButton(false);
    connections_.Connect(GameEvents::OnPassengersEnterStart, this,
                         &Doors::HandleOnPassengersEnterStart);
    connections_.Connect(GameEvents::OnVehicleExitBusStop, this,
                         &Doors::HandleOnVehicleExitBusStop);
    connections_.Connect(GameEvents::OnVehicleEnterBusStop, this,
                         &Doors::HandleOnVehicleEnterBusStop);
}

void Doors::OnDisable() {
    connections_.DisconnectAll();
}

void Doors::OpenDoors() {
    if (GameEvents* events = GameEvents::GetInstance()) events->PassengersEnterStart();
    SoundGroups::PlaySound("DoorOpen", 1.0f);
}

void Doors::ShowButton(bool shown) {
    if (GameObject* stopButton = button.Get()) stopButton->SetActive(shown);
}
