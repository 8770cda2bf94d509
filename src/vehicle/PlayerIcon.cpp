/*
 * Listens to the two selection events only while enabled; both handlers end in `ShowIcon`, which
 * does nothing when no icon is set.
 */
#include "vehicle/PlayerIcon.h"

#include "hubs/GameEvents.h"

void PlayerIcon::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this, &PlayerIcon::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnVehicleSelectStart, this,
                         &PlayerIcon::HandleOnVehicleSelectStart);
}

void PlayerIcon::OnDisable() {
    connections_.DisconnectAll();
}

void PlayerIcon::ShowIcon(bool shown) {
    if (GameObject* mapIcon = icon.Get()) mapIcon->SetActive(shown);
}
