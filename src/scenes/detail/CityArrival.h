#pragma once
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Waits.h"
#include "vehicle/Vehicle.h"
#include "vehicle/VehicleCameraController.h"

namespace ScenesDetail {

/// A city scene entered from the menu: before its first frame it tells the
/// loading screen the city is set up (`OnGameLoaded`, what the garage panel
/// says once it has a garage to set up), and once the HUD is loaded it
/// hands the city's bus to the player as choosing it in the garage does
/// (`OnVehicleSelected`), which opens the lines panel.
class CityArrival : public Component {
public:
    ObjectPtr<Vehicle> bus;
    ObjectPtr<VehicleCameraController> cameras;

    void Start() override {
        if (GameEvents* events = GameEvents::GetInstance()) events->GameLoaded();
        StartRoutine("HandOver", HandOver());
    }

private:
    Routine HandOver() {
        co_await WaitUntil([] {
            const GameController* game = GameController::GetInstance();
            return game && game->isGUILoaded;
        });
        Vehicle* vehicle = bus.Get();
        if (!vehicle) co_return;
        if (GameEvents* events = GameEvents::GetInstance()) events->VehicleSelected(vehicle);
        vehicle->Activate();
        if (VehicleCameraController* camera = cameras.Get()) camera->Snap();
    }
};

}  // namespace ScenesDetail
