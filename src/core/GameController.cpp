#include "core/GameController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "busline/BusLine.h"
#include "core/GameControllerLinks.h"
#include "core/GameEvents.h"
#include "core/LineLinks.h"
#include "menus/OrvPaymentSystem.h"
#include "persistence/GameLinks.h"
#include "persistence/GameSettings.h"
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
#include "roads/LightsManager.h"
#include "vehicle/Controllers.h"
#include "vehicle/Vehicle.h"

using Links = GameControllerLinks;

namespace {

constexpr const char* kLoadingScene = "PreGame";
constexpr const char* kStopTimeRoutine = "StopTime";
constexpr const char* kOnPositionRoutine = "OnPositionTimer";
constexpr float kDefaultSatisfaction = 100.0f;
constexpr const char* kScreenshotName = "screenshot1";
/// Screenshots are taken at this many times the screen resolution.
constexpr int kScreenshotScale = 2;

}  // namespace

// --- lifecycle -----------------------------------------------------------------

void GameController::Awake() {
    OrvPlayerPrefs::Synchronize();
    SceneManager::DontDestroyOnLoad(gameObject());
    WireGameLinks();
    // A device that does not say how much memory it has gets no low-memory default.
    const int memoryMegabytes =
        Links::SystemMemoryMegabytes().value_or(std::numeric_limits<int>::max());
    GameSettings::GetInstance().ApplyStartupDefaults(GameLinks::GraphicsApi(), memoryMegabytes);
    Links::KeepScreenAwake(true);
    OrvPaymentSystem::getInstance();
    gameProfiles = std::make_unique<GameProfiles>();
    Links::StartSocialServices();
}

void GameController::WireGameLinks() {
    GameLinks::currentProfile = []() -> GameProfiles::GameProfile* {
        GameController* game = GetInstance();
        return game ? game->currentProfile.get() : nullptr;
    };
    GameLinks::currentProfileNumber = [] {
        GameController* game = GetInstance();
        return game ? game->currentProfileNumber : 0;
    };
    GameLinks::unpauseGame = [] {
        if (GameController* game = GetInstance()) game->unpauseGame();
    };
    GameLinks::vehicleIsStarted = [](const Vehicle& vehicle) { return vehicle.engineStarted; };
    GameLinks::vehicleGetFuel = [](const Vehicle& vehicle) { return vehicle.GetFuel(); };
    GameLinks::vehicleFillUp = [](Vehicle& vehicle) { vehicle.FillUp(); };
    GameLinks::vehicleSetFuel = [](Vehicle& vehicle, float fuel) { vehicle.SetFuel(fuel); };
    GameLinks::vehicleActivate = [](Vehicle& vehicle) { vehicle.Activate(); };
    GameLinks::getActiveController = [] {
        return static_cast<int>(Controllers::getActiveController());
    };
    GameLinks::setController = [](int type) {
        Controllers::setController(static_cast<Controllers::controllerTypes>(type));
    };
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
        Links::CaptureScreenshot(kScreenshotName, kScreenshotScale);
}

void GameController::OnApplicationPause(bool) {
    if (engineStopped) return;
    // The pause screen pauses the game itself; without a HUD the game pauses
    // all the same, so the world never runs on behind a hidden window.
    if (!Links::ShowPause()) pauseGame();
}

void GameController::AdvanceLineClock() {
    if (!isTimeActive) return;
    const float step = Time::DeltaTime();
    time += step;
    Vehicle* vehicle = currentVehicle.Get();
    if (!vehicle || vehicle->passengersCount <= 0) return;
    const float capacity = MaxSatisfaction();
    satisfaction = std::min(satisfaction + step * kSatisfactionPerSecond, capacity);
}

float GameController::MaxSatisfaction() const {
    const Vehicle* vehicle = currentVehicle.Get();
    if (!vehicle || !vehicle->truckObject) return kDefaultSatisfaction;
    return static_cast<float>(vehicle->truckObject->maxSatisfaction);
}

// --- event handlers ----------------------------------------------------------

void GameController::HandleOnBusLineSelected(BusLine* busLine) {
    time = 0.0f;
    isReturningToTerminal = false;
    currentLine = busLine;
    lineMaxPassangers = 0;
    ticketErrors = 0;
    isTimeActive = true;
    GameLinks::LogEvent("Game", "Start", LineLinks::BusName(busLine), 1);
}

void GameController::HandleOnVehicleSelected(Vehicle* vehicle) {
    currentVehicle = vehicle;
    isTimeActive = false;
    satisfaction = MaxSatisfaction();
    if (!vehicle || isReturningToTerminal) return;
    if (Rigidbody* body = vehicle->GetComponentInChildren<Rigidbody>()) body->SetKinematic(false);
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

void GameController::Penalise(Vehicle* vehicle, int coins, float satisfactionLoss) {
    if (!vehicle) return;
    if (!vehicle->hasLineSelected) {
        OrvPaymentSystem::getInstance().addCoins(-coins);
        return;
    }
    if (vehicle->passengersCount > 0)
        satisfaction = std::max(0.0f, satisfaction - satisfactionLoss);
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
    Vehicle* vehicle = currentVehicle.Get();
    Animator* wipers = vehicle ? vehicle->wipers.Get() : nullptr;
    if (!wipers) return;
    wipers->ResetTrigger(reset);
    wipers->SetTrigger(set);
}

void GameController::HandleOnCoinChange() {
    if (currentProfile) currentProfile->setCoins(OrvPaymentSystem::getInstance().getCoins());
}

void GameController::HandleOnSceneLoaded(Scene& scene, LoadSceneMode) {
    isReturningToTerminal = false;
    Links::LogScene(scene.name());
}

// --- operations ------------------------------------------------------------------

void GameController::SetSlot(std::shared_ptr<GameProfiles::GameProfile> profile, bool startGame) {
    if (!profile) {
        Debug::LogWarning("GameController.SetSlot: no profile given; the current one stays");
        return;
    }
    currentProfileNumber = profile->profileNumber;
    currentProfile = std::move(profile);
    OrvPaymentSystem::getInstance().slotNum = currentProfileNumber;
    if (startGame) SceneManager::LoadScene(kLoadingScene);
}

void GameController::AddPassangerMoney() {
    BusLine* line = currentLine.Get();
    if (!line) {
        Debug::LogWarning("GameController.AddPassangerMoney: no line is being driven");
        return;
    }
    const Vehicle* vehicle = currentVehicle.Get();
    const int passengers =
        vehicle && vehicle->truckObject ? vehicle->truckObject->passengersNumber : 0;
    const int ticketPrice = LineLinks::TicketPrice(line);
    // Summed in 64 bits and kept within an int, however long the delay.
    std::int64_t coins = static_cast<std::int64_t>(ticketPrice) * passengers;
    const float margin = LineLinks::GetTime(line) - time;
    if (margin < 0.0f) {
        const double ticketsLost = std::ceil(margin / kDelaySecondsPerTicket);
        const double lost = std::max(ticketsLost, -1.0e12) * static_cast<double>(ticketPrice);
        coins =
            std::max<std::int64_t>(0, coins + static_cast<std::int64_t>(std::max(lost, -1.0e15)));
    }
    const int paid =
        static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<int>::max()));
    if (GameEvents* events = GameEvents::GetInstance()) events->BusStopDone(margin, paid);
}

void GameController::AddPassanger(int count) {
    Vehicle* vehicle = currentVehicle.Get();
    if (!vehicle) return;
    vehicle->passengersCount += count;
    Links::UpdatePassangersCount(vehicle->passengersCount);
}

void GameController::ClearLine() {
    LineLinks::Clear(currentLine.Get());
    gameStarted = false;
    isTimeActive = false;
    lineMaxPassangers = 0;
    ticketErrors = 0;
    time = timer = 0.0f;
    failPoints = failTime = goodPoints = goodTime = 0;
    won = false;
    satisfaction = MaxSatisfaction();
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
    Controllers* controllers = Controllers::getInstance();
    if (!controllers) return;
    controllers->ShowActiveController();
    controllers->ShowGearShift();
}

// --- status machine --------------------------------------------------------------

void GameController::changeStatus(status st) {
    switch (st) {
        case status::START:
            StopRoutine(kStopTimeRoutine);
            Time::SetTimeScale(kRunningTimeScale);
            time = 0.0f;
            gameStarted = won = false;
            checkpointsActive = failPoints = failTime = goodPoints = goodTime = 0;
            engineStopped = true;
            resetControllers();
            Links::SetTimer(0.0f);
            break;
        case status::RUNNING:
            gameStarted = true;
            engineStopped = false;
            Time::SetTimeScale(kRunningTimeScale);
            break;
        case status::ONPOSITION:
            Links::ShowOnPosition();
            LineLinks::SpawnCurrentStop();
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
        Links::OfferRating();
    }
    LineLinks::StopSpawn(currentLevel.Get());
    Links::HideOnPosition();
    Links::ShowEndPanel();
    checkpointsActive = 0;
    engineStopped = true;
    StartRoutine(kStopTimeRoutine, StopTime());
}

void GameController::EnterLost(bool collision) {
    won = false;
    if (Links::IsExamMode()) {
        // The exam ends like any lost level; the stored status still says why.
        changeStatus(status::LOST);
        return;
    }
    if (collision) {
        Links::ShowCollisionLostPanel(collisionCounter);
    } else {
        Links::ShowTimeLostPanel();
    }
    engineStopped = true;
    StartRoutine(kStopTimeRoutine, StopTime());
}

Routine GameController::StopTime() {
    co_await WaitForSeconds(kStopTimeSeconds);
    Time::SetTimeScale(0.0f);
}

Routine GameController::OnPositionTimer() {
    co_await WaitForSeconds(kOnPositionSeconds);
    Links::HideOnPosition();
    Links::HideProgressBar();
    if (LineLinks::HasCurrentStop()) {
        LineLinks::StopSpawnCurrentStop();
        LineLinks::HideCurrentStop();
    } else {
        LineLinks::StopSpawn(currentLevel.Get());
    }
    AddPassanger(Links::CurrentTruckPassengersPerStop());
    NextObjective();
}

void GameController::NextObjective() {
    if (LineLinks::Next(currentLine.Get())) {
        checkpointsActive = 0;
        changeStatus(status::RUNNING);
    } else {
        changeStatus(status::WON);
    }
}

// --- level mode --------------------------------------------------------------------

void GameController::uiStopEngine() {
    const std::optional<int> required = Links::LevelCheckpoints();
    const bool allPassed = required && gameCheckpoints == *required;
    changeStatus(allPassed ? status::WON : status::LOST);
}

void GameController::resumeFromCollision() {
    collisionCounter += 1;
    if (Vehicle* vehicle = currentVehicle.Get()) vehicle->collisionAllowed -= 1;
    changeStatus(status::RUNNING);
}

void GameController::resumeFromTime() {
    time -= kResumeTimeBonusSeconds;
    Links::RestartStars();
    changeStatus(status::RUNNING);
}

void GameController::restartGame() {
    OnResetLevel.Invoke();
    StopRoutine(kOnPositionRoutine);
    Links::RestartTraffic();
    if (LightsManager* lights = LightsManager::getInstance()) lights->Restart();
    collisionCounter = 0;
    time = 0.0f;
    checkpointsActive = 0;
    if (Vehicle* vehicle = currentVehicle.Get()) vehicle->restart();
    Links::InitHud();
    changeStatus(status::START);
}

void GameController::nextLevel() {
    OnNextLevel.Invoke();
    Links::HideOnPosition();
    if (!Links::AdvanceToNextLevel()) return;
    if (BusLine* level = currentLevel.Get()) {
        LineLinks::Init(level);
    } else {
        Debug::LogError("No GameLevel Found");
    }
    restartGame();
}

void GameController::setFailTime(int t) {
    failPoints += 1;
    failTime += t;
}

void GameController::setGoodTime(int t) {
    goodPoints += 1;
    goodTime += t;
}

void GameController::redLight() {
    time += kRedLightPenaltySeconds;
    Links::ShowRedLight();
}
