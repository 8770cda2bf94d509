/*
 * Keeps the state of a bus run and reacts to game events that change it: selection, boarding,
 * tickets, collisions, wipers, coins and scene loads. Update advances the line clock, and
 * AddPassangerMoney later compares that clock with the line's schedule to work out what a stop
 * pays. Separately, changeStatus runs the entry actions of a level status, sets the time scale and
 * starts the delayed routines that freeze the world or move on to the next objective. The bus,
 * line and stop are held as object pointers and looked up again at each use, so the methods cope
 * with any of them being absent.
 */
#include "core/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ControlledBus.h"
#include "core/ControlledLine.h"
#include "core/ControlledStop.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/GameSettings.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/SingleTruck.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "platform/services/MachineServices.h"

namespace {

constexpr const char* kLoadingScene = "PreGame";
// Routine names are the keys by which a pending timer is stopped again, so START can cancel the
// freeze and restartGame the on-position timer.
constexpr const char* kStopTimeRoutine = "StopTime";
constexpr const char* kOnPositionRoutine = "OnPositionTimer";
constexpr float kDefaultSatisfaction = 100.0f;
constexpr const char* kScreenshotName = "screenshot1";
/// Screenshots are taken at this many times the screen resolution.
constexpr int kScreenshotScale = 2;

/// The HUD, for the requests the game controller makes of it; none without
/// the hub (nothing is shown then).
HudEvents* Hud() {
    return HudEvents::GetInstance();
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------

void GameController::Awake() {
    OrvPlayerPrefs::Synchronize();
    SceneManager::DontDestroyOnLoad(gameObject());
    const DeviceFacts& device = MachineServices::Device();
    // A device that does not say how much memory it has gets no low-memory default.
    const int memoryMegabytes = device.MemoryMegabytes().value_or(std::numeric_limits<int>::max());
    GameSettings::GetInstance().ApplyStartupDefaults(device.GraphicsApi(), memoryMegabytes);
    MachineServices::Screen().Keep(true);
    OrvPaymentSystem::getInstance();
    gameProfiles = std::make_unique<GameProfiles>();
    MachineServices::Social().Start();
}

// The static getters accept a missing controller and return null, so callers have to test the
// result.
Vehicle* GameController::CurrentVehicle() {
    const GameController* game = GetInstance();
    return game ? game->currentVehicle.Get() : nullptr;
}

BusLine* GameController::CurrentLine() {
    const GameController* game = GetInstance();
    return game ? game->currentLine.Get() : nullptr;
}

BusStop* GameController::CurrentBusStop() {
    const GameController* game = GetInstance();
    return game ? game->currentBusStop.Get() : nullptr;
}

const SingleTruck* GameController::CurrentTruck() {
    const GameController* game = GetInstance();
    const ControlledBus* bus = game ? game->Bus() : nullptr;
    // Null has several causes here: no controller, no vehicle that can be used as a ControlledBus,
    // or a bus without a catalogue entry.
    return bus ? bus->Truck() : nullptr;
}

ControlledBus* GameController::Bus() const {
    return currentVehicle.As<ControlledBus>();
}

ControlledLine* GameController::Line() const {
    return currentLine.As<ControlledLine>();
}

void GameController::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &GameController::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnVehicleSelected, this,
                         &GameController::HandleOnVehicleSelected);
    connections_.Connect(GameEvents::OnBusLineFinish, this, &GameController::HandleOnBusLineFinish);
    connections_.Connect(GameEvents::OnPassengersEnterStart, this,
                         &GameController::HandleOnPassengersEnterStart);
    connections_.Connect(GameEvents::OnPassengersEnterEnd, this,
                         &GameController::HandleOnPassengersEnterEnd);
    connections_.Connect(GameEvents::OnVehicleLightTicket, this,
                         &GameController::HandleOnVehicleLightTicket);
    connections_.Connect(GameEvents::OnVehicleCollision, this,
                         &GameController::HandleOnVehicleCollision);
    connections_.Connect(GameEvents::OnVehicleWipersTurnOn, this,
                         &GameController::HandleOnVehicleWipersTurnOn);
    connections_.Connect(GameEvents::OnVehicleWipersTurnOff, this,
                         &GameController::HandleOnVehicleWipersTurnOff);
    connections_.Connect(OrvPaymentSystem::OnCoinChange, this, &GameController::HandleOnCoinChange);
    connections_.Connect(SceneManager::sceneLoaded, this, &GameController::HandleOnSceneLoaded);
}

void GameController::OnDisable() {
    connections_.DisconnectAll();
}

void GameController::Update() {
    AdvanceLineClock();
    if (Input::GetKeyDown(KeyCode::Space))
        MachineServices::Capture().Capture(kScreenshotName, kScreenshotScale);
}

void GameController::OnApplicationPause(bool) {
    // Only RUNNING clears engineStopped, so before play starts and after a level has ended this
    // does nothing. The argument is not read, so both of its values are handled alike.
    if (engineStopped) return;
    // The pause screen pauses the game itself; without a HUD the game pauses
    // all the same, so the world never runs on behind a hidden window.
    if (HudEvents* hud = Hud()) hud->ShowPause();
    // ShowPause may already have changed the status, and the test avoids entering PAUSE a second
    // time.
    if (_currentStatus != status::PAUSE) pauseGame();
}

void GameController::AdvanceLineClock() {
    if (!isTimeActive) return;
    // The step is scaled game time: at the running scale of 0.9, ten real seconds add nine to the
    // clock. In a pause the scale is 0, so the clock stands still although isTimeActive stays set.
    const float step = Time::DeltaTime();
    time += step;
    const ControlledBus* bus = Bus();
    if (!bus || bus->PassengersAboard() <= 0) return;
    const float capacity = MaxSatisfaction();
    // Thirty seconds of clock with passengers aboard give back 3 points. The cap is read each
    // frame, so it follows the current bus.
    satisfaction = std::min(satisfaction + step * kSatisfactionPerSecond, capacity);
}

float GameController::MaxSatisfaction() const {
    const ControlledBus* bus = Bus();
    if (!bus || !bus->Truck()) return kDefaultSatisfaction;
    return static_cast<float>(bus->Truck()->maxSatisfaction);
}

// --- event handlers ----------------------------------------------------------

void GameController::HandleOnBusLineSelected(BusLine* busLine) {
    // Each line starts from a zero clock with the return flag cleared. Satisfaction is left alone
    // here, as it is filled when a vehicle is selected and when the line is cleared.
    time = 0.0f;
    isReturningToTerminal = false;
    currentLine = ObjectPtr<BusLine>::FromAddress(busLine);
    lineMaxPassangers = 0;
    ticketErrors = 0;
    isTimeActive = true;
    // Looked up after currentLine is set, so the logged name belongs to the new line.
    const ControlledLine* line = Line();
    MachineServices::Tracking().LogEvent("Game", "Start", line ? line->LineName() : "", 1);
}

void GameController::HandleOnVehicleSelected(Vehicle* vehicle) {
    // The vehicle has to be stored before MaxSatisfaction is called, because that reads the
    // capacity from the current bus. In the other order satisfaction would be filled to the
    // previous bus's limit.
    currentVehicle = ObjectPtr<Vehicle>::FromAddress(vehicle);
    isTimeActive = false;
    satisfaction = MaxSatisfaction();
    const Component* bus = currentVehicle.As<Component>();
    // On the way back to the terminal the body's kinematic state is left as it is; otherwise it is
    // handed to the physics simulation below.
    if (!bus || isReturningToTerminal) return;
    if (Rigidbody* body = bus->GetComponentInChildren<Rigidbody>()) body->SetKinematic(false);
}

void GameController::HandleOnBusLineFinish(BusLine*) {
    isReturningToTerminal = true;
}

void GameController::HandleOnPassengersEnterStart() {
    isTimeActive = false;
}

void GameController::HandleOnPassengersEnterEnd(BusLine*) {
    isTimeActive = true;
}

void GameController::HandleOnVehicleLightTicket(Vehicle* vehicle) {
    Penalise(vehicle, kLightTicketCoins, kLightTicketSatisfaction);
}

void GameController::HandleOnVehicleCollision(Vehicle* vehicle) {
    Penalise(vehicle, kCollisionCoins, kCollisionSatisfaction);
}

// Whether coins or satisfaction are charged depends on the vehicle that the event names, not on
// currentVehicle. Off a line it costs coins; on a line with passengers it costs satisfaction; on a
// line with an empty bus it costs nothing. Satisfaction stops at 0, so a light ticket of 20 points
// taken from 15 leaves 0.
void GameController::Penalise(Vehicle* vehicle, int coins, float satisfactionLoss) {
    const ControlledBus* bus = ObjectPtr<Vehicle>::FromAddress(vehicle).As<ControlledBus>();
    if (!bus) return;
    if (!bus->OnLine()) {
        OrvPaymentSystem::getInstance().addCoins(-coins);
        return;
    }
    if (bus->PassengersAboard() > 0) satisfaction = std::max(0.0f, satisfaction - satisfactionLoss);
}

void GameController::HandleOnVehicleWipersTurnOn(Vehicle* vehicle) {
    VehicleWipersTunrOn(vehicle);
}

void GameController::HandleOnVehicleWipersTurnOff(Vehicle* vehicle) {
    VehicleWipersTunrOff(vehicle);
}

void GameController::VehicleWipersTunrOn(Vehicle*) {
    SetWiperTriggers("StopWipers", "StartWipers");
}

void GameController::VehicleWipersTunrOff(Vehicle*) {
    SetWiperTriggers("StartWipers", "StopWipers");
}

void GameController::SetWiperTriggers(const char* reset, const char* set) {
    const ControlledBus* bus = Bus();
    Animator* wipers = bus ? bus->WiperAnimator() : nullptr;
    if (!wipers) return;
    // A trigger can stay set until a transition uses it, so the opposite one is cleared first.
    // Otherwise a leftover request could undo the new one later.
    wipers->ResetTrigger(reset);
    wipers->SetTrigger(set);
}

void GameController::HandleOnCoinChange() {
    // Copies the wallet's balance into the active profile. Without a profile the change is not
    // recorded here.
    if (currentProfile) currentProfile->setCoins(OrvPaymentSystem::getInstance().getCoins());
}

void GameController::HandleOnSceneLoaded(Scene& scene, LoadSceneMode) {
    isReturningToTerminal = false;
    MachineServices::Tracking().LogScene(scene.name());
}

// --- operations ------------------------------------------------------------------

void GameController::SetSlot(std::shared_ptr<GameProfiles::GameProfile> profile, bool startGame) {
    if (!profile) {
        Debug::LogWarning("GameController.SetSlot: no profile given; the current one stays");
        return;
    }
    // The number is read before the move, which leaves the parameter empty.
    currentProfileNumber = profile->profileNumber;
    currentProfile = std::move(profile);
    OrvPaymentSystem::getInstance().slotNum = currentProfileNumber;
    // The scene is requested last, when profile, number and wallet slot already agree.
    if (startGame) SceneManager::LoadScene(kLoadingScene);
}

// Works out the pay for a stop as ticket price times the truck's passenger number, less one ticket
// price for each full ten seconds of delay. With a price of 5, 10 passengers and a delay of 25
// seconds, the margin is -25, the division gives -2.5 and ceil makes it -2, so 50 - 10 = 40 coins.
// Being early earns nothing extra. The result is only passed on through the event; this method
// does not touch the wallet.
void GameController::AddPassangerMoney() {
    const ControlledLine* line = Line();
    if (!line) {
        Debug::LogWarning("GameController.AddPassangerMoney: no line is being driven");
        return;
    }
    const ControlledBus* bus = Bus();
    const int passengers = bus && bus->Truck() ? bus->Truck()->passengersNumber : 0;
    const int ticketPrice = line->TicketPrice();
    // Summed in 64 bits and kept within an int, however long the delay.
    std::int64_t coins = static_cast<std::int64_t>(ticketPrice) * passengers;
    const float margin = line->GetTime() - time;
    if (margin < 0.0f) {
        // The margin is negative here, so ceil rounds towards zero: a delay of 9 seconds gives
        // -0.9 and costs nothing.
        const double ticketsLost = std::ceil(margin / kDelaySecondsPerTicket);
        // The lower bounds here and below keep the double within the 64-bit range, since
        // converting a larger value to an integer would be undefined.
        const double lost = std::max(ticketsLost, -1.0e12) * static_cast<double>(ticketPrice);
        coins =
            std::max<std::int64_t>(0, coins + static_cast<std::int64_t>(std::max(lost, -1.0e15)));
    }
    const int paid =
        static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<int>::max()));
    if (GameEvents* events = GameEvents::GetInstance()) events->BusStopDone(margin, paid);
}

void GameController::AddPassanger(int count) {
    ControlledBus* bus = Bus();
    if (!bus) return;
    bus->AddPassengers(count);
    // The HUD gets the total read back from the bus, not the number just added.
    if (HudEvents* hud = Hud()) hud->UpdatePassangersCount(bus->PassengersAboard());
}

void GameController::ClearLine() {
    if (ControlledLine* line = Line()) line->Clear();
    gameStarted = false;
    isTimeActive = false;
    lineMaxPassangers = 0;
    ticketErrors = 0;
    time = timer = 0.0f;
    failPoints = failTime = goodPoints = goodTime = 0;
    won = false;
    // Refills to the capacity of the bus still selected, since clearing the line does not drop the
    // vehicle.
    satisfaction = MaxSatisfaction();
    // Raised last, so handlers that read the controller find the cleared values.
    if (GameEvents* events = GameEvents::GetInstance()) events->GameRestart();
}

void GameController::pauseGame() {
    changeStatus(status::PAUSE);
}

void GameController::unpauseGame() {
    resetControllers();
    changeStatus(status::RUNNING);
}

void GameController::resetControllers() {
    if (HudEvents* hud = Hud()) hud->ResetControllers();
}

// --- status machine --------------------------------------------------------------

void GameController::changeStatus(status st) {
    // No transition is refused, and entering the same status again repeats its actions. The new
    // status is stored only after the switch, so code called from an entry action still sees the
    // previous one through getStatus.
    switch (st) {
        case status::START:
            // A freeze pending from an ended level would otherwise set the time scale back to 0
            // just after this restart.
            StopRoutine(kStopTimeRoutine);
            Time::SetTimeScale(kRunningTimeScale);
            time = 0.0f;
            gameStarted = won = false;
            checkpointsActive = failPoints = failTime = goodPoints = goodTime = 0;
            // Play stays halted after START until RUNNING is entered.
            engineStopped = true;
            resetControllers();
            if (HudEvents* hud = Hud()) hud->SetTimer(0.0f);
            break;
        case status::RUNNING:
            gameStarted = true;
            engineStopped = false;
            Time::SetTimeScale(kRunningTimeScale);
            break;
        case status::ONPOSITION:
            if (HudEvents* hud = Hud()) hud->ShowOnPosition();
            if (ControlledStop* stop = currentBusStop.As<ControlledStop>()) stop->Spawn();
            // Stopping the old timer first gives the stop its full three seconds when this status
            // is entered again.
            StopRoutine(kOnPositionRoutine);
            StartRoutine(kOnPositionRoutine, OnPositionTimer());
            break;
        case status::WON:
            EnterEndOfLevel(true);
            break;
        case status::LOST:
            EnterEndOfLevel(false);
            break;
        case status::PAUSE:
            // Only the time scale changes; engineStopped and isTimeActive keep their values, so
            // RUNNING can pick up where play left off.
            Time::SetTimeScale(0.0f);
            break;
        case status::LOST_TIME_ELAPSED:
            EnterLost(false);
            break;
        case status::LOST_COLLISION:
            EnterLost(true);
            break;
    }
    _currentStatus = st;
}

void GameController::EnterEndOfLevel(bool hasWon) {
    if (hasWon) {
        won = true;
        MachineServices::Rating().Offer();
    }
    if (ControlledLine* level = currentLevel.As<ControlledLine>()) level->StopSpawn();
    if (HudEvents* hud = Hud()) {
        hud->HideOnPosition();
        hud->ShowEndPanel();
    }
    checkpointsActive = 0;
    engineStopped = true;
    // The end panel is requested at once, while the world runs on for the short delay in StopTime
    // before it freezes.
    StartRoutine(kStopTimeRoutine, StopTime());
}

void GameController::EnterLost(bool collision) {
    won = false;
    if (IsExamMode()) {
        // The exam ends like any lost level; the stored status still says why.
        changeStatus(status::LOST);
        return;
    }
    if (HudEvents* hud = Hud()) {
        if (collision) {
            hud->ShowCollisionLostPanel(collisionCounter);
        } else {
            hud->ShowTimeLostPanel();
        }
    }
    // This path leaves the spawner running and the checkpoints as they are, because
    // resumeFromCollision and resumeFromTime can return to the same level.
    engineStopped = true;
    StartRoutine(kStopTimeRoutine, StopTime());
}

Routine GameController::StopTime() {
    co_await WaitForSeconds(kStopTimeSeconds);
    Time::SetTimeScale(0.0f);
}

Routine GameController::OnPositionTimer() {
    co_await WaitForSeconds(kOnPositionSeconds);
    if (HudEvents* hud = Hud()) {
        hud->HideOnPosition();
        hud->HideProgressBar();
    }
    // The stop is asked to end its spawning and hide; the level is asked only when there is no
    // stop.
    if (ControlledStop* stop = currentBusStop.As<ControlledStop>()) {
        stop->StopSpawn();
        stop->Hide();
    } else if (ControlledLine* level = currentLevel.As<ControlledLine>()) {
        level->StopSpawn();
    }
    AddPassanger(LevelTruckPassengersPerStop());
    // Called last, since it may change the status to WON and end the level, by which time the
    // passengers have been counted.
    NextObjective();
}

void GameController::NextObjective() {
    ControlledLine* line = Line();
    // Next is called only when a line exists and decides the outcome: true carries on with the
    // line, while false or no line at all counts as won.
    if (line && line->Next()) {
        checkpointsActive = 0;
        changeStatus(status::RUNNING);
    } else {
        changeStatus(status::WON);
    }
}

// --- level mode --------------------------------------------------------------------

void GameController::uiStopEngine() {
    const std::optional<int> required = LevelCheckpoints();
    // The counts must match exactly. Without a required number the result is false and the status
    // becomes LOST, which is what happens while LevelCheckpoints returns nothing.
    const bool allPassed = required && gameCheckpoints == *required;
    changeStatus(allPassed ? status::WON : status::LOST);
}

void GameController::resumeFromCollision() {
    // Counted before play resumes, so the next collision panel is given the raised number.
    collisionCounter += 1;
    if (ControlledBus* bus = Bus()) bus->UseCollisionAllowance();
    changeStatus(status::RUNNING);
}

void GameController::resumeFromTime() {
    // Turning the clock back by ten seconds raises the margin that AddPassangerMoney computes by
    // the same amount.
    time -= kResumeTimeBonusSeconds;
    if (HudEvents* hud = Hud()) hud->RestartStars();
    changeStatus(status::RUNNING);
}

void GameController::restartGame() {
    OnResetLevel.Invoke();
    // A timer left over from the old attempt would otherwise add passengers and move to the next
    // objective after the reset.
    StopRoutine(kOnPositionRoutine);
    if (GameEvents* events = GameEvents::GetInstance()) {
        events->TrafficRestart();
        events->LightsRestart();
    }
    // Reset here because entering START does not clear the collision count.
    collisionCounter = 0;
    time = 0.0f;
    checkpointsActive = 0;
    if (ControlledBus* bus = Bus()) bus->restart();
    if (HudEvents* hud = Hud()) hud->InitHud();
    // START comes last: it cancels a pending freeze, restores the time scale and holds play until
    // RUNNING.
    changeStatus(status::START);
}

void GameController::nextLevel() {
    OnNextLevel.Invoke();
    if (HudEvents* hud = Hud()) hud->HideOnPosition();
    // The event has been raised and the display hidden by this point, even when no level follows.
    // In that case the current level is neither initialised nor restarted.
    if (!AdvanceToNextLevel()) return;
    if (ControlledLine* level = currentLevel.As<ControlledLine>()) {
        level->Init();
    } else {
        Debug::LogError("No GameLevel Found");
    }
    restartGame();
}

void GameController::setFailTime(int t) {
    // The number of late results and their summed time are kept apart; setGoodTime does the same
    // for the good ones.
    failPoints += 1;
    failTime += t;
}

void GameController::setGoodTime(int t) {
    goodPoints += 1;
    goodTime += t;
}

void GameController::redLight() {
    // The penalty goes on the clock, so it shrinks the schedule margin by three seconds and can
    // turn a punctual stop into a late one.
    time += kRedLightPenaltySeconds;
    if (HudEvents* hud = Hud()) hud->ShowRedLight();
}

// --- the level mode's screen controller and levels ---------------------------------

// The level mode's managers ("ScreenController", "Levels") are not part of the
// game: no mode is the exam, no level follows and none asks for checkpoints.

bool GameController::IsExamMode() const {
    return false;
}

int GameController::LevelTruckPassengersPerStop() const {
    return 0;
}

bool GameController::AdvanceToNextLevel() {
    return false;
}

std::optional<int> GameController::LevelCheckpoints() const {
    return std::nullopt;
}
