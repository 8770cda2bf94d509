/*
 * Follows the light events while enabled and switches the flare to match.
 */
#include "vehicle/RearLight.h"

#include "hubs/TruckEvents.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"

void RearLight::Awake() {
    if (GameObject* glow = flare.Get()) glow->SetActive(false);
}

void RearLight::OnEnable() {
    connections_.Connect(TruckEvents::OnLightsChangedAction, this, &RearLight::LightsChanged);
}

void RearLight::OnDisable() {
    connections_.DisconnectAll();
}

void RearLight::LightsChanged(Vehicle* vehicle, LightsTypes type) {
    // Only this bus's lights.
    if (vehicle && vehicle != GetComponentInParent<Vehicle>()) return;
    // A null vehicle passes the check above, so such an event reaches every enabled `RearLight`.
    // Any type but `NONE` lights the flare.
    if (GameObject* glow = flare.Get()) glow->SetActive(type != LightsTypes::NONE);
}
