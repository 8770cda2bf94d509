#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Vehicle;

/// The bus's icon on the map: shown once a line is selected, hidden while
/// the player chooses a bus.
class PlayerIcon : public Component {
public:
    ObjectPtr<GameObject> icon;

    void OnEnable() override;
    void OnDisable() override;
    void HandleOnBusLineSelected(BusLine*) { ShowIcon(true); }
    void HandleOnVehicleSelectStart(Vehicle*) { ShowIcon(false); }

private:
    void ShowIcon(bool shown);
    EventConnections connections_;
};
