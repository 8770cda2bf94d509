#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Image;
class Vehicle;

/// The HUD's damage gauge: the part of the bus's health its knocks have
/// left, (health − collisions) ÷ health, empty once fewer than one is left.
///
/// Handles `TruckEvents.OnAccidentAction`; it reads the bus again when
/// enabled and when a bus or a line is selected (the count starts afresh).
class DamageDisplay : public Component {
public:
    /// The gauge (a filled image).
    ObjectPtr<Image> slider;

    /// The fill for a bus of `health` after `collisions` knocks.
    static float Fill(int health, int collisions);

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnAccidentAction();
    void HandleOnVehicleSelected(Vehicle*) { HandleOnAccidentAction(); }
    void HandleOnBusLineSelected(BusLine*) { HandleOnAccidentAction(); }

private:
    EventConnections connections_;
};
