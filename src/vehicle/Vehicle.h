#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/ControlledBus.h"
#include "hubs/LightsTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "vehicle/GearShift.h"
#include "vehicle/Pedal.h"
#include "vehicle/StopRules.h"
#include "vehicle/UIButtonFunction.h"

class Animator;
class BusDoorPoint;
class BusLine;
class CarDynamics;
class CameraConfiguration;
class Canvas;
class FuelTank;
class Material;
class MobileCarController;
class Rigidbody;
class SingleTruck;
class SoundController;
class SteeringWheelKZ;
class Wheel;

/// The player's bus: the gameplay state of a drivable bus, on the root object
/// of every bus model.
///
/// How it works. One bus is the selected one (`isActive`). While a line is
/// driven (`hasLineSelected`) its two stop-zone sensors count how much of it
/// is inside a stop bay (`ActivateTrigger` / `DeactivateTrigger`); fully
/// inside, it announces the stop. The player's stop buttons arrive as
/// `HudEvents.OnUIBusButtonAction` and run the stop sequence
/// (`BusButtonAction`): kneeling, doors and the wheelchair platform, each
/// counted in `buttonPressed`; opening the first door holds the bus and
/// starts boarding, and the last undo with nobody walking ends the stop
/// through `GameController.AddPassangerMoney`. The passengers drive the
/// boarding and alighting counters.
///
/// The stop is kept as a player would expect (`StopRules`): door, kneel and
/// platform presses count only in the bay of the stop being served with the
/// bus standing; the bus stands while any of them is open or the stop's
/// tickets are unsold and drives again once all is undone; a sensor
/// drifting out of the bay, a correction or an overshoot keeps the stop in
/// progress (coming fully in again re-announces it), and only a bus that has
/// driven on from the bay gives up a stop whose passengers still wait.
///
/// Every frame: the driver's arms follow the steering, a held bus is kept
/// still (`goBreak`), the kneeling suspension moves 0.01 m per frame, and,
/// while a line is driven, the fuel gauge follows the tank. Every 5 s of a
/// driven line the distance counter adds to "truck_distance".
///
/// Pedals, the gear lever and the steering buttons arrive as `HudEvents` and
/// become calls on the bus's `MobileCarController`. Contacts with anything
/// but the ground count as collisions, each object once until `restart()`;
/// a red light passed is ticketed by the light head whose stop line the
/// bus's red-light sensor crosses (OrvLights), not by the bus.
class Vehicle : public Component, public ControlledBus {
public:
    using LightsTypes = ::LightsTypes;
    enum class SuspensionDir { NONE = 0, UP = 1, DOWN = 2 };

    /// Kneeling: suspension travel change per frame and the lowest travel, m.
    static constexpr float kSuspensionStep = 0.01f;
    static constexpr float kKneelTravel = 0.02f;
    /// Seconds between samples of the distance counter.
    static constexpr float kDistanceSampleSeconds = 5.0f;
    /// Seconds after the last "stays aboard" decision before alighting ends.
    static constexpr float kCancelExitSeconds = 2.0f;
    /// Cross-fade of the wheelchair platform, seconds.
    static constexpr float kPlatformFadeSeconds = 0.5f;

    // --- fields (authored on the bus template unless said) ---------------------
    /// This bus is the selected (driven) one.
    bool isActive = false;
    /// The bus can kneel; elderly passengers board only such buses.
    bool canBeLowered = false;
    /// Body materials the garage tints ("_Color0", "_Color1", "_Color2").
    std::vector<std::shared_ptr<Material>> mainMaterials;
    /// Icon hidden whenever a vehicle is selected.
    ObjectPtr<GameObject> mapIcon;
    /// Passengers aboard, recounted when boarding ends.
    int passengersCount = 0;
    /// Collisions still allowed (the catalogue entry's protection level).
    int collisionAllowed = 0;
    /// Stop-zone sensors inside the current stop zone, 0 … 2.
    int triggersActive = 0;
    /// The in-cab map, shown by the camera system in the inside view.
    ObjectPtr<Canvas> onboardMap;
    /// When set, what the follow cameras track instead of the bus.
    ObjectPtr<GameObject> parentObj;
    /// The doors, addressed by index by the HUD door buttons.
    std::vector<ObjectPtr<BusDoorPoint>> doors;
    /// The object with the physics body and the vehicle components; the
    /// bus's own object when not set.
    ObjectPtr<GameObject> engine;
    /// Read by the engine button and saved with the vehicle record.
    bool engineStarted = true;
    /// Direction arrow; hidden at creation and when a line is selected.
    ObjectPtr<GameObject> arrow;
    /// Anchor of the follow camera.
    ObjectPtr<GameObject> cameraFrontPosition;
    /// The driving cameras in the order the camera button steps through
    /// them, the garage's camera and the stops' camera, which the main
    /// camera's `VehicleCameraController` shows.
    std::vector<ObjectPtr<CameraConfiguration>> cameras;
    ObjectPtr<CameraConfiguration> garageCamera;
    ObjectPtr<CameraConfiguration> busStopCamera;
    /// Indicator lamps, blinked by the indicator buttons.
    std::vector<ObjectPtr<GameObject>> leftTurnLights;
    std::vector<ObjectPtr<GameObject>> rightTurnLights;
    /// Reversing lamps, shown while the gear direction is reverse.
    ObjectPtr<GameObject> revLights;
    /// The bus's catalogue entry (a content asset that lives for the run).
    SingleTruck* truckObject = nullptr;
    LightsTypes lightsType = LightsTypes::NONE;
    /// Optional trailer body; every trailer step is skipped without one.
    ObjectPtr<GameObject> trailer;
    /// Previous sample of the distance counter (zero: none yet).
    glm::vec3 lastPosition{0.0f};
    /// Objects hit since the last restart (tagged "Obstacle_Done").
    std::vector<ObjectPtr<GameObject>> obstacles;
    /// Windshield material with rain drops ("_Cutoff" driven by the rain)
    /// and without.
    std::shared_ptr<Material> glassMaterial;
    std::shared_ptr<Material> glassNoRainMaterial;
    /// The windshield whose material `SetRainGlass` swaps.
    ObjectPtr<GameObject> windshield;
    /// Wiper animation (triggers "StartWiper"/"StopWiper", and the game
    /// controller's "StartWipers"/"StopWipers").
    ObjectPtr<Animator> wipers;
    /// Wheelchair platform animation ("PlatformOpen", "PlatformClose"); a
    /// bus without one has no platform.
    ObjectPtr<Animator> platform;
    /// Wheels whose suspension travel changes when the bus kneels.
    std::vector<ObjectPtr<Wheel>> movableWheels;
    /// The front axle's suspension travel, read before the first frame, m.
    float origSuspensionTravel = 0.0f;
    /// Side mirror with a MirrorScript.
    ObjectPtr<GameObject> mirror;
    /// The brake pedal is held.
    bool isBreaking = false;
    /// Collisions since the last restart.
    int collisionCounter = 0;
    ObjectPtr<FuelTank> tank;
    /// Last fuel level taken from the tank, litres.
    float _currentFuel = 0.0f;
    /// Blob shadow, hidden whenever a vehicle is selected.
    ObjectPtr<GameObject> shadowProjector;
    /// Input controller; the first one below the bus when not set.
    ObjectPtr<MobileCarController> vehicleCtrl;
    /// The driver's arms (inside view) and whole model (outside views).
    ObjectPtr<GameObject> driverArms;
    ObjectPtr<GameObject> driverModel;
    /// True in the inside view (set by the camera system).
    bool handsVisible = false;
    ObjectPtr<CarDynamics> carDynamics;
    /// The cab's steering-wheel model.
    ObjectPtr<SteeringWheelKZ> wheel;
    /// Passengers who boarded during the current line.
    int totalPassangers = 0;
    /// Passengers to board / walking in at this stop.
    int _currentPassangersEntering = 0;
    /// Passengers walking out at this stop.
    int _currentPassangersExiting = 0;
    /// Passengers aboard and able to leave.
    int _currentPassangers = 0;
    /// Waiting passengers at this stop able to board this bus.
    int passangersReadyToEnter = 0;
    /// The boarding phase of a stop is under way.
    bool _passangerEntering = false;
    /// The bus stands fully inside a (non-terminal) stop zone.
    bool _onBusStop = false;
    /// A stop has begun (both sensors were inside its zone) and its end has
    /// not been paid yet; unlike `_onBusStop` it outlasts the ticket sale.
    bool _servingStop = false;
    /// Open doors.
    int _doorsOpen = 0;
    ObjectPtr<SoundController> mSoundController;
    /// A line is being driven.
    bool hasLineSelected = false;
    /// Local poses of `engine` and `trailer` recorded at selection.
    glm::vec3 currentLocPosFront{0.0f};
    glm::vec3 currentLocPosBack{0.0f};
    glm::quat currentLocRotFront{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat currentLocRotBack{1.0f, 0.0f, 0.0f, 0.0f};
    /// Where the bus goes back to when its line is cleared at the terminal:
    /// the garage's spawn point, set by the scene that puts the bus there.
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::optional<Pose> garageSpawnPoint;
    /// Hold the bus still: its velocity is zeroed every frame.
    bool goBreak = false;
    /// Kneeled or kneeling.
    bool _down = false;
    /// Open stop actions: +1 per door opened, kneel and platform out.
    int buttonPressed = 0;
    /// Suspension movement in progress.
    SuspensionDir sDir = SuspensionDir::NONE;
    /// The bus stands for the stop: a door, the platform or kneeling held it
    /// (its controller answers the brake, `MobileCarController::holdStill`)
    /// until every stop action is undone and the tickets are sold.
    bool stopHold = false;
    /// Passengers boarded at a stop that sells tickets; cleared when the
    /// sale completes.
    bool salePending = false;
    /// The last door, kneel or platform press refused, and when (game
    /// seconds; negative: none yet). The HUD tells the player why.
    StopRules::Refusal lastRefusal = StopRules::Refusal::NONE;
    float lastRefusalSeconds = -1.0f;
    /// Stops of the line given up: the bus drove on from the bay while
    /// passengers still waited.
    int stopsGivenUp = 0;

    /// Read by the passengers.
    bool onBusStop() const { return _onBusStop; }

    // --- operations ------------------------------------------------------------
    /// Makes the bus drivable: dynamic body, mobile controller mode, input on.
    void Activate();
    /// Holds the bus: external controller mode, input off.
    void Deactivate();
    /// One stop-zone sensor entered / left a stop bay (called by the sensors).
    void ActivateTrigger();
    void DeactivateTrigger();
    /// The stop sequence; handler of `HudEvents.OnUIBusButtonAction`.
    void BusButtonAction(UIButtonFunction::BusAction action, int doorIndex);

    // Passenger counters, called by the passengers.
    void PassangerEnterStart();
    void PassangerEnterEnd();
    void PassangerEnterClear();
    void AddPassanger();
    void PassangerExitStart();
    void PassangerExitEnd();
    void PassangerExitCanceled();
    void PassangerExitCanceledClear();

    // HUD input, for the current vehicle only.
    void PedalPressed(Pedal::PedalTypes type);
    void PedalReleased(Pedal::PedalTypes type);
    void DirectionChanged(GearShift::GearStates state);
    void SteerChanged(int value);

    /// Steps the headlights NONE → LOW_BEAM → HIGH_BEAM → NONE and announces
    /// the mode. Current vehicle only.
    void SwitchLights();
    /// Plays the horn.
    void Horn();
    void TurnOnWipers();
    void TurnOffWipers();
    /// Rain drops on the windshield, or not.
    void SetRainGlass(bool isActive);
    /// Shows the mirror in the inside view of the selected bus.
    void setMirrorActive();
    /// Fuel in the tank, litres.
    void SetFuel(float value);
    float GetFuel() const;
    void FillUp();
    /// Announces the fuel level when the tank's level changed.
    void UpdateFuel();
    /// Level restart: body still and upright, collisions forgotten.
    void restart() override;

    // --- the game controller's view of the bus (ControlledBus) --------------------
    int PassengersAboard() const override { return passengersCount; }
    void AddPassengers(int count) override { passengersCount += count; }
    bool OnLine() const override { return hasLineSelected; }
    const SingleTruck* Truck() const override { return truckObject; }
    Animator* WiperAnimator() const override;
    void UseCollisionAllowance() override { collisionAllowed -= 1; }
    /// Shows the windshield object unless the inside view of a bus with
    /// fewer than 20 collisions on its record.
    void ShowWindShield();

    // --- hooks ---------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision& collision) override;

    // --- event handlers ------------------------------------------------------------
    void HandleOnResetLevel();
    void HandleOnVehicleDoorOpen(BusDoorPoint* door);
    void HandleOnVehicleSelected(Vehicle* vehicle);
    void HandleOnBusLineSelected(BusLine* line);
    void HandleOnPassengersEnterStart();
    void HandleOnPassengersEnterEnd(BusLine* line);
    void HandleOnPassengersExitEnd();
    void HandleOnBusLineFinish(BusLine* line);
    void HandleOnVehicleEnterBusStop(Vehicle* vehicle);
    void HandleOnBusStopDone(float time, int coins);
    void HandleOnGameRestart();
    void HandleOnSellComplete();
    void HandleOnGameSettingsChanged();

private:
    bool IsCurrentVehicle() const;
    GameObject& EngineObject() const;
    Rigidbody* EngineBody() const;
    Rigidbody* TrailerBody() const;
    float FrontAxleTravel() const;
    void SetControllerMode(bool mobile);
    void MoveSuspensionUpdate(SuspensionDir dir);
    BusDoorPoint* DoorAt(int doorIndex) const;
    void KneelOrRaise();
    void OpenDoor(int doorIndex);
    void CloseDoor(int doorIndex);
    void MovePlatform(bool out);
    void EndStop();
    /// Ends the stop when every action is undone and nobody walks.
    void EndStopWhenClosedUp();
    /// False, with the refusal noted, when a stop action may not start now.
    bool MayStartAction();
    /// Holds the bus for a stop action.
    void HoldAtStop();
    /// Lets a held bus drive once nothing keeps it at the stop.
    void ReleaseWhenFree();
    /// The bus's sensors left the bay of the stop in progress, or it may
    /// have driven on from it since.
    void LeftBay();
    void CheckDrivenOn();
    glm::vec3 BodyPosition() const;
    void DriveDriverAnimation();
    Routine CancelExit();
    Routine checkDistance();

    /// Where the last sensor left the bay of the stop in progress, while
    /// both are out of it.
    bool outOfBay_ = false;
    glm::vec3 leftBayAt_{0.0f};
    /// The first door opened took the bus out of the player's hands
    /// (`Deactivate`); the sale, or closing up where nobody got on, gives it
    /// back (`Activate`).
    bool heldByDoors_ = false;

    EventConnections connections_;
    // Subscribed at creation, dropped at destruction: a level restart
    // reaches buses that are disabled.
    EventConnections resetConnection_;
};
