#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class Vehicle;

/// The root of the HUD scene. While enabled it tells the game controller
/// that the HUD is loaded (`isGUILoaded`, which the loading screen waits
/// for) and hides the driving HUD (`gui`) while a bus is being chosen,
/// showing it again once a line is selected. Disabled (the HUD scene going
/// away), it clears the flag, so the next city's loading screen waits for
/// its own HUD.
class GamePanel : public Component {
public:
    ObjectPtr<GameObject> gui;

    void OnEnable() override;
    void OnDisable() override;

    void HandleOnVehicleSelectStart(Vehicle* vehicle);
    void HandleOnVehicleSelected(Vehicle* vehicle);
    void HandleOnBusLineSelected(BusLine* line);

private:
    EventConnections connections_;
};
