/*
 * Lights one lamp by comparing the reported light setting with its own `iconType`, so several
 * icons can share the same event.
 */
#include "vehicle/LightsIcon.h"

#include "core/GameController.h"
#include "hubs/TruckEvents.h"
#include "platform/ui/Image.h"
#include "vehicle/Vehicle.h"

void LightsIcon::Start() {
    // Without a current bus the image keeps its present state.
    if (Vehicle* bus = GameController::CurrentVehicle()) LightsChanged(bus, bus->lightsType);
}

void LightsIcon::OnEnable() {
    connections_.Connect(TruckEvents::OnLightsChangedAction, this, &LightsIcon::LightsChanged);
    // The lights may have changed while the HUD was hidden.
    Start();
}

void LightsIcon::OnDisable() {
    connections_.DisconnectAll();
}

void LightsIcon::LightsChanged(Vehicle*, LightsTypes type) {
    if (Image* image = GetComponent<Image>()) image->SetEnabled(type == iconType);
}
