#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "hubs/NamedInstance.h"
#include "persistence/GameProfiles.h"
#include "persistence/ProfileInPlay.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class BusLine;
class ControlledBus;
class ControlledLine;
class BusStop;
class GameCity;
class Scene;
class SingleTruck;
class SingleLevel;
class Vehicle;
enum class LoadSceneMode;

/// The game in progress: the chosen profile, city, bus and line, the stop
/// being served, the line clock, the passengers' satisfaction, and the status
/// machine of the level mode. Lives on the scene object "GameController",
/// kept across scene loads; reached with `GameController::GetInstance()`.
///
/// How it works. Every frame, while the line clock runs (`isTimeActive`),
/// `time` grows by the frame's game time and, with passengers aboard,
/// `satisfaction` recovers 0.1 point per second up to the bus's capacity.
/// The clock starts when a line is selected, stops while passengers board
/// and runs again when boarding ends. Collisions and red-light tickets cost
/// coins without a line and satisfaction with passengers aboard. The bus
/// ends each stop with `AddPassangerMoney`, which raises `OnBusStopDone`
/// with the schedule margin and the stop's coins.
///
/// Handles (subscribed while enabled): `GameEvents.OnBusLineSelected`,
/// `OnVehicleSelected`, `OnBusLineFinish`, `OnPassengersEnterStart`,
/// `OnPassengersEnterEnd`, `OnVehicleLightTicket`, `OnVehicleCollision`,
/// `OnVehicleWipersTurnOn`/`Off`, the wallet's `OnCoinChange` and the scene
/// manager's scene-loaded event.
class GameController : public Component, public ProfileInPlay {
public:
    enum class status {
        START = 0,
        RUNNING = 1,
        ONPOSITION = 2,
        WON = 3,
        LOST = 4,
        PAUSE = 5,
        LOST_TIME_ELAPSED = 6,
        LOST_COLLISION = 7
    };

    /// Time scale of the running bus game (not 1).
    static constexpr float kRunningTimeScale = 0.9f;
    /// Satisfaction regained per second of line clock with passengers aboard.
    static constexpr float kSatisfactionPerSecond = 0.1f;
    /// Penalties: without a line, coins; with passengers aboard, satisfaction.
    static constexpr int kLightTicketCoins = 100;
    static constexpr int kCollisionCoins = 200;
    static constexpr float kLightTicketSatisfaction = 20.0f;
    static constexpr float kCollisionSatisfaction = 10.0f;
    /// Each whole this-many seconds of delay costs one ticket price.
    static constexpr float kDelaySecondsPerTicket = 10.0f;
    /// Level mode: seconds before the world freezes behind an end panel, the
    /// on-position display's seconds, seconds given back / taken for a red
    /// light.
    static constexpr float kStopTimeSeconds = 0.1f;
    static constexpr float kOnPositionSeconds = 3.0f;
    static constexpr float kResumeTimeBonusSeconds = 10.0f;
    static constexpr float kRedLightPenaltySeconds = 3.0f;

    /// Raised by `restartGame`.
    static inline Event<> OnResetLevel;
    /// Raised by `nextLevel`.
    static inline Event<> OnNextLevel;
    /// Level mode: checkpoints set inactive.
    static inline std::vector<ObjectPtr<GameObject>> inactiveGameCheckpoints;

    /// The stop being served or approached (set by the line and the bay sensor).
    ObjectPtr<BusStop> currentBusStop;
    /// The active profile; shared with the profile store, which may drop it
    /// from its list while the game still plays it.
    std::shared_ptr<GameProfiles::GameProfile> currentProfile;
    int currentProfileNumber = 0;
    /// The profile store, created at start-up.
    std::unique_ptr<GameProfiles> gameProfiles;
    int checkpointsActive = 0;
    int collisionCounter = 0;
    /// The chosen city (a catalogue asset that lives for the whole run).
    GameCity* currentCity = nullptr;
    int gameCheckpoints = 0;
    status _currentStatus = status::START;
    bool gameStarted = false;
    /// 0 … the bus's maxSatisfaction.
    float satisfaction = 100.0f;
    /// The line clock runs.
    bool isTimeActive = false;
    /// Line clock, seconds of game time since the line was selected.
    float time = 0.0f;
    float timer = 0.0f;
    int failPoints = 0;
    int failTime = 0;
    int goodPoints = 0;
    int goodTime = 0;
    bool won = false;
    /// Level mode: play is halted.
    bool engineStopped = true;
    SingleLevel* nextLevelObject = nullptr;
    /// Level mode: the level's line.
    ObjectPtr<BusLine> currentLevel;
    ObjectPtr<Vehicle> currentVehicle;
    ObjectPtr<BusLine> currentLine;
    /// Passengers placed at the stops of the line so far.
    int lineMaxPassangers = 0;
    int ticketErrors = 0;
    /// The last stop is done; the bus drives back to the terminal.
    bool isReturningToTerminal = false;
    int coinsEarned = 0;
    bool showSelectMap = false;
    bool isGUILoaded = false;

    /// The component on the scene object "GameController", or null.
    static GameController* GetInstance() { return _instance.Get(); }
    static GameController* getInstance() { return GetInstance(); }
    /// The bus, the line and the stop of the game in progress; null without a
    /// game controller (or before one is chosen).
    static Vehicle* CurrentVehicle();
    static BusLine* CurrentLine();
    static BusStop* CurrentBusStop();
    /// The current bus's catalogue entry, or null.
    static const SingleTruck* CurrentTruck();

    // --- operations ----------------------------------------------------------
    /// Makes `profile` current (and the wallet's slot); with `startGame`
    /// loads "PreGame". Called by the profiles menu.
    void SetSlot(std::shared_ptr<GameProfiles::GameProfile> profile, bool startGame);
    /// Ends the stop being served: raises `OnBusStopDone(margin, coins)`.
    /// Called by the bus at the last undo of its stop actions.
    void AddPassangerMoney();
    /// Adds to the current bus's passenger count and shows it on the HUD.
    void AddPassanger(int count);
    /// Clears the line at the terminal and raises `OnGameRestart`.
    void ClearLine();
    void pauseGame();
    void unpauseGame();
    /// Re-shows the active driving controls and the gear lever.
    void resetControllers();
    /// Runs the entry actions of `st`, then stores it.
    void changeStatus(status st);
    status getStatus() const { return _currentStatus; }
    /// The wiper triggers "StartWipers" / "StopWipers" on the current bus.
    void VehicleWipersTunrOn(Vehicle* vehicle);
    void VehicleWipersTunrOff(Vehicle* vehicle);

    // --- level mode ----------------------------------------------------------
    void uiStopEngine();
    void resumeFromCollision();
    void resumeFromTime();
    void restartGame();
    void nextLevel();
    void setFailTime(int t);
    void setGoodTime(int t);
    void redLight();

    /// The bus's satisfaction capacity (its catalogue entry), 100 without one.
    float MaxSatisfaction() const;

    // --- the profile in play (ProfileInPlay) ------------------------------------
    GameProfiles::GameProfile* PlayedProfile() const override { return currentProfile.get(); }
    int PlayedProfileNumber() const override { return currentProfileNumber; }

    // --- hooks ---------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // --- event handlers --------------------------------------------------------
    void HandleOnBusLineSelected(BusLine* busLine);
    void HandleOnVehicleSelected(Vehicle* vehicle);
    void HandleOnBusLineFinish(BusLine* busLine);
    void HandleOnPassengersEnterStart();
    void HandleOnPassengersEnterEnd(BusLine* busLine);
    void HandleOnVehicleLightTicket(Vehicle* vehicle);
    void HandleOnVehicleCollision(Vehicle* vehicle);
    void HandleOnVehicleWipersTurnOn(Vehicle* vehicle);
    void HandleOnVehicleWipersTurnOff(Vehicle* vehicle);
    void HandleOnCoinChange();
    void HandleOnSceneLoaded(Scene& scene, LoadSceneMode mode);

private:
    /// The bus and the line in play, seen through the bases they implement:
    /// this folder lies below theirs (ControlledBus says why).
    ControlledBus* Bus() const;
    ControlledLine* Line() const;
    // The level mode's screen controller and levels (not in the game).
    bool IsExamMode() const;
    int LevelTruckPassengersPerStop() const;
    bool AdvanceToNextLevel();
    std::optional<int> LevelCheckpoints() const;
    void AdvanceLineClock();
    void Penalise(Vehicle* vehicle, int coins, float satisfactionLoss);
    void SetWiperTriggers(const char* reset, const char* set);
    void EnterLost(bool collision);
    void EnterEndOfLevel(bool hasWon);
    Routine StopTime();
    Routine OnPositionTimer();
    void NextObjective();

    static inline NamedInstance<GameController> _instance{"GameController"};
    EventConnections connections_;
};
