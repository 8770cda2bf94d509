#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Vehicle;

/// A stop button that starts boarding: shown while the bus stands in a stop
/// bay, hidden once boarding starts or the bus leaves the bay.
class Doors : public Component {
public:
    /// The stop button.
    ObjectPtr<GameObject> button;

    void OnEnable() override;
    void OnDisable() override;
    /// Bound to the button: starts boarding and plays the door clip.
    void OpenDoors();

    void HandleOnPassengersEnterStart() { ShowButton(false); }
    void HandleOnVehicleExitBusStop(Vehicle*) { ShowButton(false); }
    void HandleOnVehicleEnterBusStop(Vehicle*) { ShowButton(true); }

private:
    void ShowButton(bool shown);
    EventConnections connections_;
};
