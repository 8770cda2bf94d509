#pragma once
#include <string>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

class BusDoorPoint;
class LineTask;
class BusLine;
class GameCity;
class Vehicle;

/// Event hub of the bus service and the running game: vehicle and line
/// selection, bus stops, passengers, doors, red-light tickets, pause and
/// restart. Lives on the scene object "GameEvents", kept across scene loads.
///
/// Components subscribe to the static events directly (in OnEnable, removed
/// in OnDisable) and raise them through the hub instance:
///     if (GameEvents* events = GameEvents::GetInstance()) events->BusStopDone(margin, coins);
class GameEvents : public Component {
public:
    static inline Event<LineTask*> OnTaskDone;
    static inline Event<GameCity*> OnActivateCityAction;
    static inline Event<const std::string&> OnActivateAvatarAction;
    static inline Event<Vehicle*> OnVehicleSelectStart;
    static inline Event<Vehicle*> OnVehicleSelected;
    static inline Event<Vehicle*> OnVehicleEnterBusStop;
    static inline Event<Vehicle*> OnVehicleExitBusStop;
    static inline Event<Vehicle*> OnVehicleCollision;
    static inline Event<Vehicle*> OnVehicleLightTicket;
    static inline Event<Vehicle*> OnVehicleWipersTurnOn;
    static inline Event<Vehicle*> OnVehicleWipersTurnOff;
    static inline Event<bool> OnVehicleCameraChange;
    static inline Event<BusDoorPoint*> OnVehicleDoorOpen;
    static inline Event<BusDoorPoint*> OnVehicleDoorClose;
    static inline Event<float, int> OnBusStopDone;
    static inline Event<> OnBusStopCamChange;
    static inline Event<BusLine*> OnBusLineSelected;
    static inline Event<BusLine*> OnBusLineFocus;
    static inline Event<BusLine*> OnBusLineFinish;
    static inline Event<> OnGamePause;
    static inline Event<> OnGameResume;
    static inline Event<> OnGameRestart;
    static inline Event<> OnGameLoaded;
    static inline Event<> OnPassengersEnterStart;
    static inline Event<BusLine*> OnPassengersEnterEnd;
    static inline Event<> OnPassengersExitEnd;
    // The game controller's restarts of the level mode and the bus's requests
    // to the achievements.
    static inline Event<> OnTrafficRestart;
    static inline Event<> OnLightsRestart;
    static inline Event<const std::string&> OnAchievementCheck;

    /// The hub on the scene object "GameEvents", or null while it is absent.
    static GameEvents* GetInstance() { return _instance.Get(); }

    void Awake() override;

    void TaskDone(LineTask* task) { OnTaskDone.Invoke(task); }
    void ActivateCity(GameCity* city) { OnActivateCityAction.Invoke(city); }
    void ActivateAvatar(const std::string& avatar) { OnActivateAvatarAction.Invoke(avatar); }
    void VehicleSelectStart(Vehicle* vehicle) { OnVehicleSelectStart.Invoke(vehicle); }
    void VehicleSelected(Vehicle* vehicle) { OnVehicleSelected.Invoke(vehicle); }
    void VehicleEnterBusStop(Vehicle* vehicle) { OnVehicleEnterBusStop.Invoke(vehicle); }
    void VehicleExitBusStop(Vehicle* vehicle) { OnVehicleExitBusStop.Invoke(vehicle); }
    void VehicleCollision(Vehicle* vehicle) { OnVehicleCollision.Invoke(vehicle); }
    void VehicleLightTicket(Vehicle* vehicle) { OnVehicleLightTicket.Invoke(vehicle); }
    void VehicleWipersTurnOn(Vehicle* vehicle) { OnVehicleWipersTurnOn.Invoke(vehicle); }
    void VehicleWipersTurnOff(Vehicle* vehicle) { OnVehicleWipersTurnOff.Invoke(vehicle); }
    void VehicleCameraChange(bool isInside) { OnVehicleCameraChange.Invoke(isInside); }
    void VehicleDoorOpen(BusDoorPoint* door) { OnVehicleDoorOpen.Invoke(door); }
    void VehicleDoorClose(BusDoorPoint* door) { OnVehicleDoorClose.Invoke(door); }
    void BusStopDone(float time, int coins) { OnBusStopDone.Invoke(time, coins); }
    void BusStopCameraChange() { OnBusStopCamChange.Invoke(); }
    void BusLineSelected(BusLine* busLine) { OnBusLineSelected.Invoke(busLine); }
    void BusLineFocus(BusLine* busLine) { OnBusLineFocus.Invoke(busLine); }
    void BusLineFinish(BusLine* busLine) { OnBusLineFinish.Invoke(busLine); }
    void GamePause() { OnGamePause.Invoke(); }
    void GameResume() { OnGameResume.Invoke(); }
    void GameRestart() { OnGameRestart.Invoke(); }
    void GameLoaded() { OnGameLoaded.Invoke(); }
    void PassengersEnterStart() { OnPassengersEnterStart.Invoke(); }
    void PassengersEnterEnd(BusLine* busLine) { OnPassengersEnterEnd.Invoke(busLine); }
    void PassengersExitEnd() { OnPassengersExitEnd.Invoke(); }
    /// The AI traffic restarted (`AIManager.Restart`).
    void TrafficRestart() { OnTrafficRestart.Invoke(); }
    /// The city's light cycle restarted (`LightsManager.Restart`).
    void LightsRestart() { OnLightsRestart.Invoke(); }
    /// The achievements re-check an event of the bus ("distance").
    void AchievementCheck(const std::string& event) { OnAchievementCheck.Invoke(event); }

private:
    static inline NamedInstance<GameEvents> _instance{"GameEvents"};
};
