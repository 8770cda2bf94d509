/*
 * Runs one bus: driving input, lamps, fuel, knocks, passengers and the sequence at a stop. Events
 * connected while the bus is enabled start most of the work, and Update() finishes what takes
 * time. At a stop the second bay sensor opens the service, StopRules then lets doors, kneeling and
 * platform start, and undoing them all ends it. Two separate holds keep the bus still: `stopHold`,
 * set by every stop action, and Deactivate(), used when the first door opens.
 */
#include "vehicle/Vehicle.h"

#include <algorithm>

#include "core/ControlledLine.h"
#include "core/ControlledStop.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "hubs/TruckEvents.h"
#include "persistence/GameSettings.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/SingleTruck.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundGroups.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/FuelTank.h"
#include "platform/vehicle/SoundController.h"
#include "platform/vehicle/Wheel.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusRider.h"
#include "vehicle/MirrorScript.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/SteeringWheelKZ.h"
#include "vehicle/VehiclesManager.h"

namespace {

constexpr const char* kPlayerLayer = "Player";
constexpr const char* kInvisibleLayer = "Invisible";
constexpr const char* kStreetColliderLayer = "StreetCollider";
constexpr const char* kGroundTag = "Ground";
constexpr const char* kObstacleDoneTag = "Obstacle_Done";
constexpr const char* kUntaggedTag = "Untagged";
constexpr const char* kDistanceKey = "truck_distance";
// Routines are started and stopped by name, so both calls have to use the same constant.
constexpr const char* kCancelExitRoutine = "CancelExit";
constexpr const char* kCheckDistanceRoutine = "checkDistance";
/// The inside camera view, the only one that shows the mirror.
constexpr int kInsideCameraView = 1;
/// The windshield object hides in the inside view below this many
/// collisions on the bus's record.
constexpr int kCollisionsPerCrack = 20;

GameController* Game() {
    return GameController::GetInstance();
}

/// The stop the game controller has the bus serving, or null.
const ControlledStop* CurrentStop() {
    const GameController* game = Game();
    return game ? game->currentBusStop.As<ControlledStop>() : nullptr;
}

// With no current stop the answer is false, so ActivateTrigger() then takes the path of an
// ordinary stop.
bool CurrentStopIsTerminal() {
    const ControlledStop* stop = CurrentStop();
    return stop && stop->IsTerminal();
}

bool CurrentStopIsLast() {
    const ControlledStop* stop = CurrentStop();
    return stop && stop->IsLast();
}

/// Gives the renderer on `object` a material (null: none).
void SetMaterial(GameObject& object, const std::shared_ptr<Material>& material) {
    if (Renderer* renderer = object.GetComponent<Renderer>()) renderer->SetSharedMaterial(material);
}

/// Collisions on the saved record of the current profile's bus, when there is one.
std::optional<int> RecordCollisions() {
    VehiclesManager* records = VehiclesManager::GetInstance();
    const GameController* game = Game();
    if (!records || !game || !game->currentProfile) return std::nullopt;
    const VehiclesManager::VehicleData* record =
        records->GetTruckById(game->currentProfile->currentTruck);
    if (!record) return std::nullopt;
    return record->collisions;
}

// The layer is stored on each object, so the whole tree below has to be walked.
void SetLayerRecursive(GameObject& object, int layer) {
    object.layer = layer;
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayerRecursive(*object.Child(i), layer);
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------

void Vehicle::Awake() {
    const int player = Layers::NameToLayer(kPlayerLayer);
    const int street = Layers::NameToLayer(kStreetColliderLayer);
    // A negative number means the layer name was not found, and the pair is then left alone.
    if (player >= 0 && street >= 0) Layers::IgnoreLayerCollision(player, street);
    // Kept apart from `connections_`, so a disabled bus still hears the level reset; OnDestroy()
    // ends it.
    resetConnection_.Connect(GameController::OnResetLevel, this, &Vehicle::HandleOnResetLevel);
    // A bus in one piece is its own engine object. Later code compares `engine` with gameObject()
    // to tell it from a bus whose body is a separate object.
    if (!engine) engine = gameObject();
    if (GameObject* shown = arrow.Get()) shown->SetActive(false);
    setMirrorActive();
    SetRainGlass(false);
}

void Vehicle::OnDestroy() {
    resetConnection_.DisconnectAll();
}

void Vehicle::OnEnable() {
    // Every enabled bus receives these events, so a handler meant for the driven bus alone checks
    // IsCurrentVehicle() or `isActive` itself.
    auto& c = connections_;
    c.Connect(GameEvents::OnVehicleDoorOpen, this, &Vehicle::HandleOnVehicleDoorOpen);
    c.Connect(GameEvents::OnVehicleSelected, this, &Vehicle::HandleOnVehicleSelected);
    c.Connect(GameEvents::OnBusLineSelected, this, &Vehicle::HandleOnBusLineSelected);
    c.Connect(GameEvents::OnPassengersEnterStart, this, &Vehicle::HandleOnPassengersEnterStart);
    c.Connect(GameEvents::OnPassengersEnterEnd, this, &Vehicle::HandleOnPassengersEnterEnd);
    c.Connect(GameEvents::OnPassengersExitEnd, this, &Vehicle::HandleOnPassengersExitEnd);
    c.Connect(GameEvents::OnBusLineFinish, this, &Vehicle::HandleOnBusLineFinish);
    c.Connect(GameEvents::OnVehicleEnterBusStop, this, &Vehicle::HandleOnVehicleEnterBusStop);
    c.Connect(GameEvents::OnBusStopDone, this, &Vehicle::HandleOnBusStopDone);
    c.Connect(GameEvents::OnGameRestart, this, &Vehicle::HandleOnGameRestart);
    c.Connect(HudEvents::OnPedalPressAction, this, &Vehicle::PedalPressed);
    c.Connect(HudEvents::OnPedalReleaseAction, this, &Vehicle::PedalReleased);
    c.Connect(HudEvents::OnDirectionChangeAction, this, &Vehicle::DirectionChanged);
    c.Connect(HudEvents::OnSteerChangeAction, this, &Vehicle::SteerChanged);
    c.Connect(HudEvents::OnUIBusButtonAction, this, &Vehicle::BusButtonAction);
    c.Connect(HudEvents::OnTurnOnWipersAction, this, &Vehicle::TurnOnWipers);
    c.Connect(HudEvents::OnTurnOffWipersAction, this, &Vehicle::TurnOffWipers);
    c.Connect(HudEvents::OnSellComplete, this, &Vehicle::HandleOnSellComplete);
    c.Connect(GameSettings::OnGameSettingsChanged, this, &Vehicle::HandleOnGameSettingsChanged);
}

void Vehicle::OnDisable() {
    connections_.DisconnectAll();
}

void Vehicle::Start() {
    // Only empty links are searched for, so ones already set are kept.
    if (!vehicleCtrl) vehicleCtrl = GetComponentInChildren<MobileCarController>(true);
    if (!carDynamics) carDynamics = EngineObject().GetComponent<CarDynamics>();
    if (!wheel) wheel = GetComponentInChildren<SteeringWheelKZ>(true);
    if (!mSoundController) mSoundController = GetComponentInChildren<SoundController>(true);
    if (!tank) tank = EngineObject().GetComponent<FuelTank>();
    // Remembers the height that raising returns to. It has to come after `carDynamics` is found
    // and before the first kneel shortens the travel.
    if (!movableWheels.empty()) origSuspensionTravel = FrontAxleTravel();
    const int invisible = Layers::NameToLayer(kInvisibleLayer);
    const int player = Layers::NameToLayer(kPlayerLayer);
    if (GameObject* arms = driverArms.Get(); arms && invisible >= 0)
        SetLayerRecursive(*arms, invisible);
    if (GameObject* model = driverModel.Get(); model && player >= 0)
        SetLayerRecursive(*model, player);
}

float Vehicle::FrontAxleTravel() const {
    const CarDynamics* dynamics = carDynamics.Get();
    const float front = dynamics ? dynamics->FrontAxleSuspensionTravel() : 0.0f;
    // Zero or less means the axle has nothing to report yet, and the largest travel of the
    // kneeling wheels is used: 0.18 and 0.2 give 0.2.
    if (front > 0.0f) return front;
    // The wheels are not taken on yet: the kneeling wheels stand at rest.
    float travel = 0.0f;
    for (const ObjectPtr<Wheel>& movable : movableWheels) {
        if (movable) travel = std::max(travel, movable->suspensionTravel);
    }
    return travel;
}

void Vehicle::Update() {
    if (isActive) DriveDriverAnimation();
    if (goBreak) {
        // Repeated each frame, because forces on the body would set it moving again after a single
        // stop.
        if (Rigidbody* body = EngineBody()) body->SetVelocity(glm::vec3(0.0f));
    }
    // The suspension moves before the release check, so a bus that finishes rising in this frame
    // can be let go in the same frame.
    MoveSuspensionUpdate(sDir);
    CheckDrivenOn();
    ReleaseWhenFree();
    if (hasLineSelected) UpdateFuel();
}

void Vehicle::DriveDriverAnimation() {
    // Only the figure in use is animated: the arms while the hands are visible, otherwise the
    // whole driver.
    GameObject* driver = handsVisible ? driverArms.Get() : driverModel.Get();
    Animator* animator = driver ? driver->GetComponentInChildren<Animator>() : nullptr;
    if (!animator) return;
    if (const MobileCarController* controller = vehicleCtrl.Get())
        animator->SetFloat("Blend", controller->Steering());
    if (const SteeringWheelKZ* cabWheel = wheel.Get())
        animator->SetFloat("SteerAngle", cabWheel->currentAngle);
}

// --- the body ----------------------------------------------------------------------

GameObject& Vehicle::EngineObject() const {
    // Position, body and engine parts are read through here, so a bus without a separate engine
    // object works the same way.
    GameObject* object = engine.Get();
    return object ? *object : *gameObject();
}

Rigidbody* Vehicle::EngineBody() const {
    return EngineObject().GetComponent<Rigidbody>();
}

Rigidbody* Vehicle::TrailerBody() const {
    GameObject* body = trailer.Get();
    return body ? body->GetComponent<Rigidbody>() : nullptr;
}

bool Vehicle::IsCurrentVehicle() const {
    const GameController* game = Game();
    return game && game->currentVehicle.Get() == this;
}

void Vehicle::SetControllerMode(bool mobile) {
    if (CarDynamics* dynamics = carDynamics.Get()) {
        // The dynamics' mode and the controller component change together; with External set, the
        // mobile controller is switched off as well.
        dynamics->controller =
            mobile ? CarDynamics::ControllerMode::Mobile : CarDynamics::ControllerMode::External;
    }
    if (auto* controller = EngineObject().GetComponent<MobileCarController>())
        controller->SetEnabled(mobile);
}

void Vehicle::Activate() {
    // With the flag cleared, ReleaseWhenFree() will not activate the bus a second time.
    heldByDoors_ = false;
    // Kneeling leaves the body kinematic, and such a body would not drive. `stopHold` and the
    // controller's `holdStill` are left as they are, so an activated bus can still be held by an
    // open door.
    if (Rigidbody* body = EngineBody(); body && body->IsKinematic()) body->SetKinematic(false);
    SetControllerMode(true);
    goBreak = false;
    if (Rigidbody* body = TrailerBody()) body->SetKinematic(false);
}

void Vehicle::Deactivate() {
    SetControllerMode(false);
    // Update() zeroes the engine body's speed while this is set. That body stays dynamic, unlike
    // the trailer's, which is frozen below.
    goBreak = true;
    if (Rigidbody* body = TrailerBody()) body->SetKinematic(true);
}

Animator* Vehicle::WiperAnimator() const {
    return wipers.Get();
}

void Vehicle::restart() {
    if (Rigidbody* body = EngineBody()) {
        // Made dynamic first so that the speeds can be cleared, then frozen; Activate() sets it
        // free again.
        body->SetKinematic(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetKinematic(true);
    }
    EngineObject().transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (GameObject* trailerObject = trailer.Get()) {
        if (Rigidbody* body = TrailerBody()) body->SetKinematic(true);
        trailerObject->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Without a truck record no collisions are allowed for.
    collisionAllowed = truckObject ? truckObject->protectionLevel() : 0;
    for (const ObjectPtr<GameObject>& obstacle : obstacles) {
        // Takes the done mark off, so the same obstacle can be counted again in the next run.
        if (obstacle) obstacle->tag = kUntaggedTag;
    }
    obstacles.clear();
    collisionCounter = 0;
}

// --- kneeling ------------------------------------------------------------------------

void Vehicle::MoveSuspensionUpdate(SuspensionDir dir) {
    if (dir == SuspensionDir::NONE) return;
    const bool up = dir == SuspensionDir::UP;
    // Changes with the first step, not at the end, so a button press halfway down already means
    // raise, and one halfway up means kneel.
    _down = !up;
    // A bus with no movable wheels is finished at once; otherwise `sDir` would never return to
    // NONE and would hold the bus.
    bool reachedEnd = movableWheels.empty();
    for (const ObjectPtr<Wheel>& handle : movableWheels) {
        Wheel* movable = handle.Get();
        if (!movable) continue;
        // A wheel may pass its end by up to one step, and the next frame sets it to the exact
        // value. The step is per frame, not per second.
        if (up && movable->suspensionTravel > origSuspensionTravel) {
            movable->suspensionTravel = origSuspensionTravel;
            reachedEnd = true;
        } else if (!up && movable->suspensionTravel < kKneelTravel) {
            movable->suspensionTravel = kKneelTravel;
            reachedEnd = true;
        } else {
            movable->suspensionTravel += up ? kSuspensionStep : -kSuspensionStep;
        }
    }
    // The first wheel to reach its end finishes the move for all of them.
    if (!reachedEnd) return;
    sDir = SuspensionDir::NONE;
    // Kneeled, the bus stands on its lowered springs without drifting.
    if (Rigidbody* body = EngineBody()) body->SetKinematic(!up);
}

// --- driving input -------------------------------------------------------------------

void Vehicle::PedalPressed(Pedal::PedalTypes type) {
    MobileCarController* controller = vehicleCtrl.Get();
    if (!controller || !IsCurrentVehicle()) return;
    switch (type) {
        case Pedal::PedalTypes::THROTTLE:
            controller->setThrottle();
            break;
        case Pedal::PedalTypes::BREAK:
            // The brake pedal works through the controller's hand brake.
            isBreaking = true;
            controller->setHandBrake();
            break;
        case Pedal::PedalTypes::LEFT:
            controller->setSteerValue(-1.0f);
            break;
        case Pedal::PedalTypes::RIGHT:
            controller->setSteerValue(1.0f);
            break;
    }
}

void Vehicle::PedalReleased(Pedal::PedalTypes type) {
    MobileCarController* controller = vehicleCtrl.Get();
    if (!controller || !IsCurrentVehicle()) return;
    switch (type) {
        case Pedal::PedalTypes::THROTTLE:
            controller->unsetThrottle();
            break;
        case Pedal::PedalTypes::BREAK:
            isBreaking = false;
            controller->unsetHandBrake();
            break;
        case Pedal::PedalTypes::LEFT:
        case Pedal::PedalTypes::RIGHT:
            // Letting go of either steering pedal straightens the wheels, even if the other one is
            // still pressed.
            controller->setSteerValue(0.0f);
            break;
    }
}

void Vehicle::DirectionChanged(GearShift::GearStates state) {
    MobileCarController* controller = vehicleCtrl.Get();
    if (!controller || !IsCurrentVehicle()) return;
    // Every gear state other than REVERS counts as forward.
    const bool reverse = state == GearShift::GearStates::REVERS;
    controller->setDirection(!reverse);
    if (GameObject* lamps = revLights.Get()) lamps->SetActive(reverse);
}

void Vehicle::SteerChanged(int value) {
    MobileCarController* controller = vehicleCtrl.Get();
    if (controller && IsCurrentVehicle()) controller->setSteerValue(static_cast<float>(value));
}

// --- lights, horn, wipers, glass, mirror --------------------------------------------

void Vehicle::SwitchLights() {
    if (!IsCurrentVehicle()) return;
    // Each press goes one step on: off, low beam, high beam, off. The method only keeps the state;
    // the event tells the listeners which lamps to show.
    switch (lightsType) {
        case LightsTypes::NONE:
            lightsType = LightsTypes::LOW_BEAM;
            break;
        case LightsTypes::LOW_BEAM:
            lightsType = LightsTypes::HIGH_BEAM;
            break;
        case LightsTypes::HIGH_BEAM:
            lightsType = LightsTypes::NONE;
            break;
    }
    if (TruckEvents* events = TruckEvents::GetInstance()) events->LightsChanged(this, lightsType);
}

void Vehicle::Horn() {
    SoundGroups::PlaySound("Horn", 1.0f);
}

void Vehicle::TurnOnWipers() {
    Animator* animation = wipers.Get();
    if (!animation || !IsCurrentVehicle()) return;
    // Clears the opposite request first, so that after quick switching off and on only the latest
    // one is pending.
    animation->ResetTrigger("StopWiper");
    animation->SetTrigger("StartWiper");
}

void Vehicle::TurnOffWipers() {
    Animator* animation = wipers.Get();
    if (!animation || !IsCurrentVehicle()) return;
    animation->ResetTrigger("StartWiper");
    animation->SetTrigger("StopWiper");
}

void Vehicle::SetRainGlass(bool isActive) {
    if (GameObject* glass = windshield.Get())
        SetMaterial(*glass, isActive ? glassMaterial : glassNoRainMaterial);
}

void Vehicle::setMirrorActive() {
    GameObject* mirrorObject = mirror.Get();
    if (!mirrorObject) return;
    const GameController* game = Game();
    const bool insideView =
        game && game->currentProfile && game->currentProfile->cameraView == kInsideCameraView;
    // The mirror is hidden on a bus that is not active as well, so only the driven bus can show
    // one.
    if (!isActive || !insideView) {
        mirrorObject->SetActive(false);
        return;
    }
    mirrorObject->SetActive(true);
    if (MirrorScript* script = mirrorObject->GetComponent<MirrorScript>())
        script->ChangeTexture(GameSettings::GetInstance().GetGraphicsQuality());
}

void Vehicle::ShowWindShield() {
    GameObject* glass = windshield.Get();
    if (!glass) return;
    const GameController* game = Game();
    const bool insideView =
        game && game->currentProfile && game->currentProfile->cameraView == kInsideCameraView;
    const std::optional<int> collisions = RecordCollisions();
    // Whole-number division: 19 ÷ 20 is 0, so the glass hides in the inside view, while 20 ÷ 20 is
    // 1 and it shows. Without a record the count is unknown and the glass shows too.
    const bool fewCollisions = collisions && *collisions / kCollisionsPerCrack < 1;
    glass->SetActive(!(insideView && fewCollisions));
}

// --- fuel and distance -------------------------------------------------------------

void Vehicle::SetFuel(float value) {
    if (FuelTank* fuel = tank.Get()) fuel->currentFuel = value;
}

float Vehicle::GetFuel() const {
    const FuelTank* fuel = tank.Get();
    return fuel ? fuel->currentFuel : 0.0f;
}

void Vehicle::FillUp() {
    if (FuelTank* fuel = tank.Get()) fuel->currentFuel = fuel->tankCapacity;
}

void Vehicle::UpdateFuel() {
    const FuelTank* fuel = tank.Get();
    // `_currentFuel` is a copy of the last level seen, so an exact comparison is enough to raise
    // the event on changes alone.
    if (!fuel || fuel->currentFuel == _currentFuel) return;
    _currentFuel = fuel->currentFuel;
    // 30 of 120 gives 0.25; a tank without capacity reports 0 rather than dividing by zero.
    const float share = fuel->tankCapacity > 0.0f ? _currentFuel / fuel->tankCapacity : 0.0f;
    if (TruckEvents* events = TruckEvents::GetInstance()) events->FuelChanged(share);
}

Routine Vehicle::checkDistance() {
    // The loop has no end of its own; it runs until StopRoutine() is called with its name.
    while (true) {
        co_await WaitForSeconds(kDistanceSampleSeconds);
        const glm::vec3 position = EngineObject().transform().Position();
        // The zero vector means no sample has been taken yet, so the first pass only stores a
        // position and the way from the origin is not counted as driven.
        if (lastPosition != glm::vec3(0.0f)) {
            // Measured in a straight line between samples: from (10, 0, 0) to (13, 0, 4) adds 5 to
            // the saved total.
            const float driven = glm::distance(lastPosition, position);
            OrvPlayerPrefs::SetFloat(kDistanceKey, OrvPlayerPrefs::GetFloat(kDistanceKey) + driven);
            if (GameEvents* events = GameEvents::GetInstance())
                events->AchievementCheck("distance");
        }
        lastPosition = position;
    }
}

// --- contacts --------------------------------------------------------------------------

void Vehicle::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    // Only the bus being driven counts its knocks; a parked one costs nothing.
    if (!other || !isActive) return;
    if (other->CompareTag(kGroundTag) || other->CompareTag(kObstacleDoneTag)) return;
    // The new tag makes each obstacle count once: hitting the same post twice leaves the counter
    // at 1. The list lets restart() undo the tags.
    other->tag = kObstacleDoneTag;
    obstacles.emplace_back(other);
    collisionCounter += 1;
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleCollision(this);
    if (TruckEvents* events = TruckEvents::GetInstance()) events->Accident();
}

// --- stop zone ---------------------------------------------------------------------------

void Vehicle::ActivateTrigger() {
    // Called once for each sensor that enters the bay, so 2 means the bus is fully inside.
    if (triggersActive >= 2) return;
    triggersActive += 1;
    // A sensor back in the bay ends the watch for driving on, and the stop carries on.
    outOfBay_ = false;
    if (triggersActive < 2) return;
    GameEvents* events = GameEvents::GetInstance();
    if (!CurrentStopIsTerminal()) {
        if (events) events->VehicleEnterBusStop(this);
        return;
    }
    // At the terminal the drive is over: the bus is braked, the line cleared and the bus announced
    // as selected, whose handler sets `triggersActive` back to 0.
    Deactivate();
    if (GameController* game = Game()) game->ClearLine();
    if (events) events->VehicleSelected(this);
}

void Vehicle::DeactivateTrigger() {
    // HandleOnBusStopDone() zeroes the count while the sensors may still be inside; their later
    // exits arrive here at 0 and must not take it below.
    if (triggersActive <= 0) return;
    triggersActive -= 1;
    if (CurrentStopIsTerminal()) return;
    // No longer fully inside; the stop in progress stays so until the bus
    // has driven on from the bay (a sensor drifting out, a creep or a
    // correction in the bay is not leaving it).
    _onBusStop = false;
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleExitBusStop(this);
    // Only the last sensor out starts the measuring, and only if the stop is still being served.
    if (triggersActive == 0 && _servingStop) LeftBay();
}

glm::vec3 Vehicle::BodyPosition() const {
    return EngineObject().transform().Position();
}

void Vehicle::LeftBay() {
    outOfBay_ = true;
    // Leaving again after a correction overwrites the point, so the distance runs from the latest
    // exit.
    leftBayAt_ = BodyPosition();
}

void Vehicle::CheckDrivenOn() {
    if (!outOfBay_ || !_servingStop || triggersActive > 0) return;
    // The distance is measured straight from the exit point: at 19.9 m the stop is still in
    // progress, at 20 m it is given up.
    if (glm::distance(BodyPosition(), leftBayAt_) < StopRules::kDriveOnMetres) return;
    // Cleared before the event is raised, so the next frame does not close the stop again.
    outOfBay_ = false;
    if (_currentPassangersEntering <= 0) {
        // Nobody was waiting to board: the stop is still to be served, when
        // the bus comes back to it.
        _servingStop = false;
        return;
    }
    // Driving on with passengers still waiting closes the stop without coins.
    _currentPassangersEntering = 0;
    stopsGivenUp += 1;
    const GameController* game = Game();
    const ControlledLine* line = game ? game->currentLine.As<ControlledLine>() : nullptr;
    // Time left on the line: 600 allowed and 540 gone gives 60, and the value turns negative once
    // the bus is late.
    const float margin = (line ? line->GetTime() : 0.0f) - (game ? game->time : 0.0f);
    if (GameEvents* events = GameEvents::GetInstance()) events->BusStopDone(margin, 0);
}

// --- stop sequence -----------------------------------------------------------------------

void Vehicle::BusButtonAction(UIButtonFunction::BusAction action, int doorIndex) {
    if (!IsCurrentVehicle()) return;
    switch (action) {
        case UIButtonFunction::BusAction::SUSPENSION:
            // Kneeling and raising share one action; KneelOrRaise() picks the direction from the
            // present state.
            KneelOrRaise();
            break;
        case UIButtonFunction::BusAction::DOOROPEN:
            OpenDoor(doorIndex);
            break;
        case UIButtonFunction::BusAction::DOORCLOSE:
            CloseDoor(doorIndex);
            break;
        case UIButtonFunction::BusAction::PLATFORMOUT:
            MovePlatform(true);
            break;
        case UIButtonFunction::BusAction::PLATFORMIN:
            MovePlatform(false);
            break;
        default:
            break;
    }
}

BusDoorPoint* Vehicle::DoorAt(int doorIndex) const {
    // The index is checked while still signed, because -1 stands for no door and would become a
    // huge number in the cast below.
    if (doorIndex < 0 || doorIndex >= static_cast<int>(doors.size())) return nullptr;
    return doors[static_cast<std::size_t>(doorIndex)].Get();
}

bool Vehicle::MayStartAction() {
    const StopRules::Refusal why = StopRules::MayStartAction(*this);
    if (why == StopRules::Refusal::NONE) return true;
    // The reason is kept with its time, so the display can tell a fresh refusal from an old one.
    // An allowed action does not clear it.
    lastRefusal = why;
    lastRefusalSeconds = Time::GameTime();
    return false;
}

void Vehicle::HoldAtStop() {
    // Once this is set StopRules allows the other actions without looking at the sensors or the
    // speed.
    stopHold = true;
    if (MobileCarController* controller = vehicleCtrl.Get()) controller->holdStill = true;
}

void Vehicle::ReleaseWhenFree() {
    // Asked on every update rather than on the closing press, because a rising bus is still held
    // for some frames after the button.
    if (!stopHold || StopRules::HeldBy(*this) != StopRules::Hold::NONE) return;
    stopHold = false;
    if (MobileCarController* controller = vehicleCtrl.Get()) controller->holdStill = false;
    // A completed sale calls Activate(), which clears this flag. If it is still set, the bus has
    // been braked since the first door opened.
    if (!heldByDoors_) return;
    // Nobody got on, so no sale set the bus free: it drives on now, and the
    // line clock, stopped when the doors opened, runs again.
    Activate();
    GameController* game = Game();
    if (game && hasLineSelected && IsCurrentVehicle()) game->isTimeActive = true;
}

void Vehicle::KneelOrRaise() {
    // A bus without kneeling suspension ignores the kneel button.
    if (!canBeLowered) return;
    // Raising skips the permission check, so a kneeled bus can be brought up wherever it stands.
    const bool raise = _down;
    if (!raise && !MayStartAction()) return;
    if (!raise) HoldAtStop();
    sDir = raise ? SuspensionDir::UP : SuspensionDir::DOWN;
    for (const ObjectPtr<BusDoorPoint>& door : doors) {
        if (!door) continue;
        raise ? door->Raise() : door->Lower();
    }
    // `buttonPressed` counts what is still to be undone: kneeling, two open doors and the platform
    // make 4, and the stop can end only at 0.
    buttonPressed += raise ? -1 : 1;
    // The stop may end as the raising begins; the hold itself lasts until the wheels are up.
    if (raise) EndStopWhenClosedUp();
    if (SoundController* sounds = mSoundController.Get()) sounds->PlayOneShotHydraulics();
}

void Vehicle::OpenDoor(int doorIndex) {
    BusDoorPoint* door = DoorAt(doorIndex);
    // An open door opened again would be counted twice and never closed.
    if (!door || door->isOpen || !MayStartAction()) return;
    door->Open();
    GameEvents* events = GameEvents::GetInstance();
    // Goes out before `_doorsOpen` rises, so listeners still see the old count.
    if (events) events->VehicleDoorOpen(door);
    HoldAtStop();
    // Only the first door brakes the bus and starts the boarding; a second one just adds to the
    // counts.
    if (_doorsOpen == 0) {
        Deactivate();
        heldByDoors_ = true;
        if (events) events->PassengersEnterStart();
    }
    _doorsOpen += 1;
    buttonPressed += 1;
    if (SoundController* sounds = mSoundController.Get()) sounds->PlayOneShotDoor();
}

void Vehicle::CloseDoor(int doorIndex) {
    BusDoorPoint* door = DoorAt(doorIndex);
    // A door that is already closed is ignored, which keeps both counters from falling too far.
    if (!door || !door->isOpen) return;
    door->Close();
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleDoorClose(door);
    _doorsOpen -= 1;
    buttonPressed -= 1;
    EndStopWhenClosedUp();
    if (SoundController* sounds = mSoundController.Get()) sounds->PlayOneShotDoor();
}

void Vehicle::MovePlatform(bool out) {
    Animator* animation = platform.Get();
    // Taking in a platform that is not out would count below zero.
    if (!animation || out == StopRules::PlatformOut(*this)) return;
    if (out && !MayStartAction()) return;
    if (out) HoldAtStop();
    animation->CrossFade(out ? "PlatformOpen" : "PlatformClose", kPlatformFadeSeconds);
    // Every wheelchair door takes the new state, since StopRules::PlatformOut() reads it from the
    // doors, yet the platform counts only once in `buttonPressed`.
    for (const ObjectPtr<BusDoorPoint>& door : doors) {
        if (!door || !door->isForWheel) continue;
        out ? door->OpenPlatform() : door->ClosePlatform();
    }
    buttonPressed += out ? 1 : -1;
    if (SoundController* sounds = mSoundController.Get()) sounds->PlayOneShotPlatform();
    if (!out) EndStopWhenClosedUp();
}

void Vehicle::EndStopWhenClosedUp() {
    // Closed doors alone are not enough: with two passengers still to board the stop stays open,
    // and CheckDrivenOn() closes it if the bus leaves.
    if (_doorsOpen == 0 && _currentPassangersExiting == 0 && _currentPassangersEntering == 0 &&
        buttonPressed == 0)
        EndStop();
}

void Vehicle::EndStop() {
    // Only a stop being served ends; kneeling on the road pays nothing. The
    // desk clears `_onBusStop` when the tickets are sold, before the player
    // closes up, so the stop in progress is remembered apart from it.
    if (!_servingStop) return;
    if (GameController* game = Game()) game->AddPassangerMoney();
}

// --- passengers --------------------------------------------------------------------------

void Vehicle::PassangerEnterStart() {
    _currentPassangersEntering += 1;
}

void Vehicle::PassangerEnterEnd() {
    // Read before the count falls. With three boarding, the count goes 3, 2, 1, 0, and the third
    // call raises the event.
    const bool last = _currentPassangersEntering == 1;
    _currentPassangersEntering -= 1;
    totalPassangers += 1;
    if (!last) return;
    GameController* game = Game();
    if (GameEvents* events = GameEvents::GetInstance())
        events->PassengersEnterEnd(game ? game->currentLine.Get() : nullptr);
}

void Vehicle::PassangerEnterClear() {
    _currentPassangersEntering = 0;
    passangersReadyToEnter = 0;
}

void Vehicle::AddPassanger() {
    _currentPassangers += 1;
}

void Vehicle::PassangerExitStart() {
    _currentPassangersExiting += 1;
}

void Vehicle::PassangerExitEnd() {
    _currentPassangersExiting -= 1;
    _currentPassangers -= 1;
    // The event waits for the last one out: with two leaving, the first call brings the count to 1
    // and returns.
    if (_currentPassangersExiting != 0) return;
    if (GameEvents* events = GameEvents::GetInstance()) events->PassengersExitEnd();
}

void Vehicle::PassangerExitCanceled() {
    // Stops a wait already running, so a repeated call starts the time afresh and just one end
    // event follows.
    StopRoutine(kCancelExitRoutine);
    StartRoutine(kCancelExitRoutine, CancelExit());
}

void Vehicle::PassangerExitCanceledClear() {
    // Drops the waiting routine, so its end event is not raised.
    StopRoutine(kCancelExitRoutine);
}

Routine Vehicle::CancelExit() {
    co_await WaitForSeconds(kCancelExitSeconds);
    if (GameEvents* events = GameEvents::GetInstance()) events->PassengersExitEnd();
}

// --- event handlers ----------------------------------------------------------------------

void Vehicle::HandleOnResetLevel() {
    totalPassangers = 0;
    passengersCount = 0;
    collisionAllowed = truckObject ? truckObject->protectionLevel() : 0;
}

void Vehicle::HandleOnVehicleDoorOpen(BusDoorPoint*) {
    if (_currentPassangers != 0 || !IsCurrentVehicle()) return;
    // Nobody to let out: boarding may start at once.
    if (GameEvents* events = GameEvents::GetInstance()) events->PassengersExitEnd();
}

void Vehicle::HandleOnVehicleSelected(Vehicle* vehicle) {
    isActive = vehicle == this;
    if (GameObject* icon = mapIcon.Get()) icon->SetActive(false);
    if (GameObject* shadow = shadowProjector.Get()) shadow->SetActive(false);
    if (!isActive) return;
    // Sensor counts from an earlier drive must not carry over, or the first sensor in would
    // already make the bay full.
    triggersActive = 0;
    if (engine.Get() == gameObject()) return;
    // A separate body moves away from its parent while driving. These local poses let
    // HandleOnGameRestart() put the parts back together.
    currentLocPosFront = EngineObject().transform().LocalPosition();
    currentLocRotFront = EngineObject().transform().LocalRotation();
    if (GameObject* back = trailer.Get()) {
        currentLocPosBack = back->transform().LocalPosition();
        currentLocRotBack = back->transform().LocalRotation();
    }
}

void Vehicle::HandleOnBusLineSelected(BusLine*) {
    if (GameObject* shown = arrow.Get()) shown->SetActive(false);
    if (!isActive) return;
    Activate();
    // Clears holds left from an earlier line, which would otherwise keep the bus standing or close
    // a stop it never served.
    stopHold = salePending = outOfBay_ = false;
    stopsGivenUp = 0;
    if (MobileCarController* controller = vehicleCtrl.Get()) controller->holdStill = false;
    totalPassangers = 0;
    _currentPassangersEntering = 0;
    _currentPassangersExiting = 0;
    _currentPassangers = 0;
    if (FuelTank* fuel = tank.Get()) {
        if (truckObject) fuel->tankCapacity = static_cast<float>(truckObject->fuelCapacity);
        fuel->currentFuel = fuel->tankCapacity;
        // Set to the full level here, so UpdateFuel() stays quiet until some fuel is used.
        _currentFuel = fuel->currentFuel;
    }
    hasLineSelected = true;
    // The distance counter runs while a line is driven, back to the terminal.
    lastPosition = glm::vec3(0.0f);
    // A counter left running from the last line has to stop first, or two would add the same
    // distance.
    StopRoutine(kCheckDistanceRoutine);
    StartRoutine(kCheckDistanceRoutine, checkDistance());
}

void Vehicle::HandleOnPassengersEnterStart() {
    _passangerEntering = true;
    SetControllerMode(false);
}

void Vehicle::HandleOnPassengersEnterEnd(BusLine*) {
    if (!IsCurrentVehicle()) return;
    _passangerEntering = false;
    // Counted afresh from the riders now under the bus, not added up from events.
    passengersCount = static_cast<int>(GetComponentsInChildren<BusRider>().size());
    // The desk sells the tickets of everyone who got on, except at the last stop.
    if (!CurrentStopIsLast()) salePending = true;
}

void Vehicle::HandleOnPassengersExitEnd() {
    if (!IsCurrentVehicle()) return;
    if (!CurrentStopIsLast()) return;
    // Nobody boards at the last stop.
    GameController* game = Game();
    // Raising the end of boarding straight away lets the sequence go on to its close without a
    // boarding passenger.
    if (GameEvents* events = GameEvents::GetInstance())
        events->PassengersEnterEnd(game ? game->currentLine.Get() : nullptr);
}

void Vehicle::HandleOnBusLineFinish(BusLine*) {
    if (!IsCurrentVehicle()) return;
    // Ends the fuel events and keeps ReleaseWhenFree() from starting the line clock; the bus
    // itself can still drive.
    hasLineSelected = false;
    Activate();
}

void Vehicle::HandleOnVehicleEnterBusStop(Vehicle* vehicle) {
    if (vehicle != this) return;
    _onBusStop = true;
    // Both flags start together, but a sensor drifting out clears only `_onBusStop`.
    _servingStop = true;
}

void Vehicle::HandleOnBusStopDone(float, int) {
    _currentPassangersEntering = 0;
    passangersReadyToEnter = 0;
    // The bus may still stand in the bay; with the count at 0 its sensors have to enter anew
    // before another stop can begin.
    triggersActive = 0;
    _onBusStop = false;
    _servingStop = false;
    outOfBay_ = false;
}

void Vehicle::HandleOnGameRestart() {
    // The distance counter stops on every enabled bus, before the check for the current one.
    StopRoutine(kCheckDistanceRoutine);
    if (!IsCurrentVehicle()) return;
    if (garageSpawnPoint)
        transform().SetPositionAndRotation(garageSpawnPoint->position, garageSpawnPoint->rotation);
    if (engine.Get() == gameObject()) return;
    // The parts go back to the local poses stored at selection, after the parent has been moved to
    // the garage.
    EngineObject().transform().SetLocalPosition(currentLocPosFront);
    EngineObject().transform().SetLocalRotation(currentLocRotFront);
    if (GameObject* back = trailer.Get()) {
        back->transform().SetLocalPosition(currentLocPosBack);
        back->transform().SetLocalRotation(currentLocRotBack);
    }
}

void Vehicle::HandleOnSellComplete() {
    if (!IsCurrentVehicle()) return;
    // Cleared so that StopRules can report NONE once the player has closed everything.
    salePending = false;
    // Sold, the bus drives again; it still stands while a door is open, the
    // platform out or the bus kneeled (`StopRules`).
    Activate();
}

void Vehicle::HandleOnGameSettingsChanged() {
    // Runs the whole choice again, so a mirror in view takes the texture for the new quality.
    if (mirror) setMirrorActive();
}
