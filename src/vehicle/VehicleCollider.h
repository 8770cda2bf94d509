#pragma once
#include "platform/runtime/Component.h"

/// A red-light sensor: a stop line (a trigger on layer "StreetCollider"
/// under a crossroad's traffic light) entering this trigger while the light
/// shows red gives the current bus a ticket (`GameEvents.VehicleLightTicket`).
/// Volumes without a parent are ignored.
class VehicleCollider : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};
