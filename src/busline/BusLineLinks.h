#pragma once
#include <functional>
#include <string>
#include <vector>

class BusLine;
class BusStop;
class GameObject;
class SingleTruck;
class Vehicle;

/// Where the bus-line service meets the parts of the game that live in other
/// folders: the game controller (the line being driven, its clock, the stop
/// being served), the player's bus (its stop sensors' counter, its catalogue
/// entry, its doors), the animation controllers of the panels, and the
/// garage, sprite atlas, tutorial and rating prompt.
///
/// Each call goes through a plain function object. Left unset, it does the
/// real thing where that part of the game exists: the game controller on
/// "GameController" (nothing without it), the given `Vehicle`, the
/// `Animator` on the target object. The garage's buses, the sprite atlas,
/// the tutorial popup, the rating prompt and the city's level requirement
/// answer as absent until their owners wire them:
///     BusLineLinks::garageBuses = [] { return Garage::GetInstance()->buses; };
/// Tests set links to stand in for the game controller and the bus, and
/// call `Reset()` afterwards.
class BusLineLinks {
public:
    // --- game controller ---------------------------------------------------
    /// Whether a game controller exists (the city's level requirement counts
    /// only then).
    static inline std::function<bool()> hasGameController;
    /// `GameController.currentBusStop`: read and written.
    static inline std::function<BusStop*()> currentBusStop;
    static inline std::function<void(BusStop*)> setCurrentBusStop;
    /// `GameController.currentLine`: the line being driven, or null.
    static inline std::function<BusLine*()> currentLine;
    /// `GameController.currentVehicle`: the selected bus, or null.
    static inline std::function<Vehicle*()> currentVehicle;
    /// `GameController.time`: the line clock, seconds since the line started.
    static inline std::function<float()> lineTime;
    /// `GameController.satisfaction`.
    static inline std::function<float()> satisfaction;
    /// `GameController.lineMaxPassangers`: read, and raised by one for every
    /// passenger a stop places.
    static inline std::function<int()> lineMaxPassangers;
    static inline std::function<void()> addLineMaxPassanger;
    /// `GameController.isReturningToTerminal`.
    static inline std::function<bool()> isReturningToTerminal;
    /// The current city's `levelReq` (0 without a city).
    static inline std::function<int()> cityLevelReq;
    /// Sets `GameController.showSelectMap` (the menu opens on the city map).
    static inline std::function<void()> requestSelectMap;

    // --- the player's bus ------------------------------------------------------
    /// `Vehicle.ActivateTrigger()` / `DeactivateTrigger()`: one stop sensor
    /// entered / left a bay.
    static inline std::function<void(Vehicle&)> activateTrigger;
    static inline std::function<void(Vehicle&)> deactivateTrigger;
    /// `Vehicle.totalPassangers`: passengers who boarded during the line.
    static inline std::function<int(const Vehicle&)> totalPassangers;
    /// `Vehicle.truckObject`: the bus's catalogue entry, or null.
    static inline std::function<SingleTruck*(const Vehicle&)> truck;
    /// The bus kneels (`movableWheels` not empty).
    static inline std::function<bool(const Vehicle&)> canKneel;
    /// The bus has a wheelchair platform.
    static inline std::function<bool(const Vehicle&)> hasPlatform;
    /// Number of the bus's doors.
    static inline std::function<int(const Vehicle&)> doorCount;

    // --- animation controllers ------------------------------------------------
    /// Sets a trigger / a bool parameter of the animation controller on
    /// `target`, or plays one of its states (the rows', tick marks' and stop
    /// panel's animations).
    static inline std::function<void(GameObject& target, const std::string& name)>
        setAnimatorTrigger;
    static inline std::function<void(GameObject& target, const std::string& name, bool value)>
        setAnimatorBool;
    static inline std::function<void(GameObject& target, const std::string& state)>
        playAnimatorState;

    // --- menus and services -------------------------------------------------
    /// The garage's buses (`Garage.buses`), in garage order.
    static inline std::function<std::vector<SingleTruck*>()> garageBuses;
    /// `SpritesAtlas.GetSprite(atlas, name)` (the real atlas when unset): a
    /// sprite name, "" when none.
    static inline std::function<std::string(const std::string&, const std::string&)> sprite;
    /// Shows the tutorial popup of that id (`Tutorial`, e.g. "FirstStop").
    static inline std::function<void(const std::string&)> showTutorial;
    /// Offers the rating prompt (`Rate.checkRate`).
    static inline std::function<void()> checkRate;

    // --- guarded calls: each does what its link does, or the "absent" thing
    static bool HasGameController();
    static BusStop* CurrentBusStop();
    static void SetCurrentBusStop(BusStop* stop);
    static BusLine* CurrentLine();
    static Vehicle* CurrentVehicle();
    /// 0 without a game controller.
    static float LineTime();
    static float Satisfaction();
    static int LineMaxPassangers();
    static void AddLineMaxPassanger();
    static bool IsReturningToTerminal();
    static int CityLevelReq();
    static void RequestSelectMap();
    static void ActivateTrigger(Vehicle& vehicle);
    static void DeactivateTrigger(Vehicle& vehicle);
    static int TotalPassangers(const Vehicle& vehicle);
    static SingleTruck* Truck(const Vehicle& vehicle);
    /// The current bus's catalogue entry, or null.
    static SingleTruck* CurrentTruck();
    static bool CanKneel(const Vehicle& vehicle);
    static bool HasPlatform(const Vehicle& vehicle);
    static int DoorCount(const Vehicle& vehicle);
    static void SetAnimatorTrigger(GameObject& target, const std::string& name);
    static void SetAnimatorBool(GameObject& target, const std::string& name, bool value);
    static void PlayAnimatorState(GameObject& target, const std::string& state);
    static std::vector<SingleTruck*> GarageBuses();
    static std::string Sprite(const std::string& atlas, const std::string& name);
    static void ShowTutorial(const std::string& id);
    static void CheckRate();

    /// Every link back to absent.
    static void Reset();
};
