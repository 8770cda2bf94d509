/*
 * Drives one passenger as a small state machine: game events change its phase flags, and the frame
 * update moves it one straight segment at a time. IsEntering and isInBus together name the phase,
 * and the end of a segment uses them to choose the next step: door, inner route, seat or aisle,
 * then the same route backwards to the door. Points inside the bus are kept relative to the bus
 * body and converted on each step, so _isTargetLocal and _frame have to be set before a position
 * is read or a target is given. A settled rider has no target, which is what keeps the update from
 * moving it.
 */
#include "busline/BusNPC.h"

#include <algorithm>

#include "busline/BusNPCManager.h"
#include "busline/BusStop.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "vehicle/BusDoorPoint.h"
#include "vehicle/BusPathPoints.h"
#include "vehicle/BusSeatPoint.h"
#include "vehicle/Vehicle.h"

namespace {

/// Nobody boards at the stop being served when it is the line's last.
bool CurrentStopIsLast() {
    // Without a current stop the answer is false, so the alighting decision falls back to chance.
    const BusStop* stop = GameController::CurrentBusStop();
    return stop && stop->isLast;
}

constexpr const char* kIdle = "Idle";
constexpr const char* kSittingIdle = "SittingIdle";
constexpr const char* kWalk = "Walk";
constexpr const char* kWheelchair = "Wheelchair";
constexpr const char* kStairs = "Stairs";
constexpr const char* kStandToSit = "StandToSit";
// Starting the wait and asking whether it is running must use the same name, hence one constant
// for both.
constexpr const char* kCheckFacesRoutine = "CheckFaces";
constexpr const char* kMoveAwayRoutine = "MoveAway";
/// Shorter segments than this count as walked at once, metres.
constexpr float kShortestSegment = 1e-4f;

// The clamp lets callers pass progress beyond 1: the last step of a walk lands exactly on the
// target instead of past it.
glm::vec3 Lerp(const glm::vec3& from, const glm::vec3& to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

Transform* ManagerTransform() {
    BusNPCManager* manager = BusNPCManager::getInstance();
    return manager ? &manager->transform() : nullptr;
}

}  // namespace

// --- pool ---------------------------------------------------------------------------------

void BusNPC::Clear() {
    // Leaves _isActive and isSitting as they are. The callers here have already made sure that
    // _isActive is false, and the two that handle riders have reset isSitting. The seat is only
    // forgotten, not released, so whoever holds one must set isAvailable first.
    Transform* home = ManagerTransform();
    if (transform().Parent() != home) transform().SetParent(home, false);
    transform().SetLocalPosition(glm::vec3(0.0f));
    _door.Reset();
    _seat.Reset();
    _currentVehicle.Reset();
    _frame.Reset();
    ClearTarget();
    countedToBoard_ = false;
    isReadyToExit = false;
    IsInUse = false;
    IsEntering = false;
    isInBus = false;
    isStanding = false;
    pathCounter = 0;
    _isRotating = true;
    _isTargetLocal = false;
    _animationTimer = 0.0f;
    speed = 0.0f;
    gameObject()->SetActive(false);
}

void BusNPC::OnBecameInvisible() {
    // A passenger walking away after alighting also meets this test, as it stays in use until
    // Clear; it then returns to the pool before reaching its leave point.
    if (!isInBus && IsInUse && !IsEntering && !_isActive) Clear();
}

void BusNPC::OnEnable() {
    connections_.Connect(GameEvents::OnVehicleEnterBusStop, this,
                         &BusNPC::HandleOnVehicleEnterBusStop);
    connections_.Connect(GameEvents::OnVehicleDoorOpen, this, &BusNPC::HandleOnVehicleDoorOpen);
    connections_.Connect(GameEvents::OnVehicleDoorClose, this, &BusNPC::HandleOnVehicleDoorClose);
    connections_.Connect(GameEvents::OnPassengersExitEnd, this, &BusNPC::HandleOnPassengersExitEnd);
    connections_.Connect(GameEvents::OnBusStopDone, this, &BusNPC::HandleOnBusStopDone);
    connections_.Connect(GameEvents::OnGameRestart, this, &BusNPC::HandleOnGameRestart);
    // The animator has to be fetched before PlayIdle, because Play does nothing without one.
    animator = GetComponent<Animator>();
    PlayIdle();
}

void BusNPC::OnDisable() {
    // Pairs with OnEnable: a pooled character hears no events, and being enabled again does not
    // connect a handler twice.
    connections_.DisconnectAll();
}

// --- events -------------------------------------------------------------------------------

void BusNPC::HandleOnVehicleEnterBusStop(Vehicle* vehicle) {
    // Stored ahead of the checks, so riders and passengers unable to board remember the bus too;
    // the later handlers return early without it.
    _currentVehicle = vehicle;
    // Waiting at a stop is in use and active; those who got off earlier and
    // are still walking away (in use, inactive) are not waited for.
    if (!vehicle || !IsInUse || !_isActive || isInBus || !CanBoard(*vehicle)) return;
    // With three passengers able to board, the bus's count rises by 3; if it enters the bay again
    // before the stop is done, it stays at 3. The mark is cleared when the stop is completed or
    // the passenger is pooled.
    if (countedToBoard_) return;
    countedToBoard_ = true;
    vehicle->passangersReadyToEnter += 1;
    vehicle->PassangerEnterStart();
}

bool BusNPC::CanBoard(const Vehicle& vehicle) const {
    // The wheelchair test comes first, so a passenger with both flags needs the platform only, not
    // a bus that can be lowered.
    if (isOnWheel) return vehicle.platform.Get() != nullptr;
    if (isOld) return vehicle.canBeLowered;
    return true;
}

void BusNPC::HandleOnVehicleDoorOpen(BusDoorPoint* door) {
    if (!door || !_currentVehicle || _door != door) return;
    Vehicle* current = GameController::CurrentVehicle();
    if (!current || !current->onBusStop()) return;
    if (isInBus) {
        DecideToAlight(*door);
        return;
    }
    // From here on it is a boarder that was stopped when this door closed. Its target and progress
    // were kept, so reactivating it resumes the walk where it halted.
    if (!IsEntering) return;
    _isActive = true;
    if (readyToEnter) PlayMove();
}

// Only riders counted as aboard (settled, and ready since a completed stop)
// decide: one who boarded at this stop takes no part, so it neither alights
// where it got on nor cancels the 2 s wait of a rider who stays.
void BusNPC::DecideToAlight(BusDoorPoint& door) {
    if (!isReadyToExit || !(isSitting || isStanding)) return;
    Vehicle* bus = _currentVehicle.Get();
    if (!bus) return;
    // At the last stop the left side decides and no random number is drawn; elsewhere a value
    // below 0.5 means getting off.
    const bool alight = CurrentStopIsLast() || Random::Value() < kAlightChance;
    if (!alight) {
        bus->PassangerExitCanceled();
        return;
    }
    bus->PassangerExitCanceledClear();
    bus->PassangerExitStart();
    StartAlighting(door);
}

// Leaves the bus's hierarchy at once, keeping its world position, while the route is still
// followed in the bus body's frame. RouteFrom needs _seat, so the seat is released only later, at
// the end of the route.
void BusNPC::StartAlighting(BusDoorPoint& door) {
    if (!_frame) _frame = &BusSeatPoint::BodyFrame(door.transform());
    transform().SetParent(ManagerTransform(), true);
    path = RouteFrom(door);
    std::reverse(path.begin(), path.end());
    isSitting = false;
    _isActive = true;
    _isRotating = true;
    _isTargetLocal = true;
    _animationTimer = 0.0f;
    speed = 1.0f;
    SetColliderEnabled(true);
    PlayMove();
    // With no route inside, this goes straight to the step that heads for the door.
    if (path.empty()) {
        AlightingPointReached();
        return;
    }
    // The seat is where it sits: walking starts towards the point after it.
    const std::size_t first = std::min<std::size_t>(1, path.size() - 1);
    // Needs _isTargetLocal already true, so that start and target share a frame. A reversed route
    // of three points starts towards index 1 with the counter at 2; a route of one point targets
    // index 0 with the counter at 1.
    _fromPosition = CurrentPositionInTargetFrame();
    SetTarget(path[first]);
    pathCounter = static_cast<int>(first) + 1;
}

void BusNPC::HandleOnPassengersExitEnd() {
    // Leaves only those waiting outside: riders and alighting passengers have isInBus set, and
    // those already sent to a door have IsEntering set.
    if (!_isActive || isInBus || IsEntering) return;
    Vehicle* bus = _currentVehicle.Get();
    if (!bus) return;
    BusDoorPoint* door = ChooseDoor(*bus);
    // A bus that can never kneel rules the door out, while a door that is merely not lowered yet
    // only clears readyToEnter: the passenger is still sent, and DoorAllowsWalking holds it until
    // the door is down. The wheelchair case below works the same way with the platform.
    if (isOld) {
        if (!bus->canBeLowered)
            door = nullptr;
        else if (door && !door->isLowered)
            readyToEnter = false;
    }
    if (isOnWheel) {
        if (!bus->platform)
            door = nullptr;
        else if (door && !door->isPlatformOpen)
            readyToEnter = false;
    }
    // Giving up makes it inactive, so the next bus does not count it and OnBecameInvisible may
    // pool it.
    if (!door) {
        ClearTarget();
        _isActive = false;
        PlayIdle();
        return;
    }
    // A closed door is tried again at the next end of alighting.
    if (door->isOpen) WalkToDoor(*door);
}

// A wheelchair user gets the last door marked for wheelchairs, or null. Others get the nearest by
// straight distance, and a tie keeps the earlier door: with doors at 4, 2.5 and 2.5 metres the
// second is chosen.
BusDoorPoint* BusNPC::ChooseDoor(const Vehicle& vehicle) const {
    BusDoorPoint* chosen = nullptr;
    if (isOnWheel) {
        for (const ObjectPtr<BusDoorPoint>& door : vehicle.doors) {
            if (door && door->isForWheel) chosen = door.Get();
        }
        return chosen;
    }
    const glm::vec3 here = transform().Position();
    float nearest = 0.0f;
    for (const ObjectPtr<BusDoorPoint>& handle : vehicle.doors) {
        BusDoorPoint* door = handle.Get();
        if (!door) continue;
        const float distance = glm::length(door->transform().Position() - here);
        if (!chosen || distance < nearest) {
            chosen = door;
            nearest = distance;
        }
    }
    return chosen;
}

void BusNPC::WalkToDoor(BusDoorPoint& door) {
    _door = &door;
    _isTargetLocal = false;
    _isRotating = true;
    _fromPosition = transform().Position();
    SetTarget(door.transform().Position());
    _animationTimer = 0.0f;
    _isActive = true;
    IsEntering = true;
    // Speed is left untouched here; when it is still 0, the frame update starts the walk and its
    // animation once the door allows it.
    if (!readyToEnter) return;
    speed = 1.0f;
    PlayMove();
}

void BusNPC::HandleOnVehicleDoorClose(BusDoorPoint* door) {
    if (!door || _door != door) return;
    if (!isInBus && IsEntering) {
        // Only the activity flag is dropped. Target, door and progress stay, so the same door
        // opening again can resume the walk.
        _isActive = false;
        PlayIdle();
    } else if (isInBus && !isSitting) {
        PlayIdle();
    }
}

void BusNPC::HandleOnBusStopDone(float, int) {
    countedToBoard_ = false;
    // A rider still on its way to its place is skipped and picked up at a later completed stop.
    // isReadyToExit also guards AddPassanger, so a rider is added once per ride.
    if (!IsInUse || IsEntering || !isInBus || isReadyToExit) return;
    Vehicle* bus = _currentVehicle.Get();
    if (!(_seat || isStanding) || !bus) return;
    bus->AddPassanger();
    isReadyToExit = true;
}

void BusNPC::HandleOnGameRestart() {
    if (!isInBus) return;
    // Has to come before Clear, which drops the seat handle without making the seat available
    // again.
    if (BusSeatPoint* seat = _seat.Get()) seat->isAvailable = true;
    isSitting = false;
    _isActive = false;
    SetColliderEnabled(true);
    Clear();
}

// --- walking ------------------------------------------------------------------------------

void BusNPC::Update() {
    if (!_isActive || !hasTarget_) return;
    // A blocked frame returns before any progress is made, so the segment continues from the same
    // spot. The routine check prevents a new wait from starting on each blocked frame.
    if (isCasting && BlockedAhead()) {
        if (!IsRoutineRunning(kCheckFacesRoutine)) StartRoutine(kCheckFacesRoutine, CheckFaces());
        return;
    }
    if (!DoorAllowsWalking()) return;
    if (speed == 0.0f) {
        PlayMove();
        speed = 1.0f;
    }
    if (_isRotating) FaceTarget();
    StepAlongSegment();
    if (_animationTimer * speed >= 1.0f) SegmentDone();
}

// Casts a level ray from 1 m above the character's position. Only a passenger whose four phase
// flags match blocks, so someone getting off does not hold up someone getting on.
bool BusNPC::BlockedAhead() const {
    glm::vec3 ahead = transform().Forward();
    ahead.y = 0.0f;
    if (glm::length(ahead) < kShortestSegment) return false;
    const glm::vec3 origin = transform().Position() + glm::vec3(0.0f, kProbeHeight, 0.0f);
    RaycastHit hit;
    if (!Physics::Raycast(origin, glm::normalize(ahead), hit, kProbeDistance, layerMask,
                          QueryTriggerInteraction::Collide))
        return false;
    const BusNPC* other = hit.collider ? hit.collider->GetComponentInParent<BusNPC>() : nullptr;
    return other && other != this && other->isInBus == isInBus && other->_isActive == _isActive &&
           other->IsEntering == IsEntering && other->IsInUse == IsInUse && !other->isSitting;
}

bool BusNPC::DoorAllowsWalking() const {
    const BusDoorPoint* door = _door.Get();
    const bool usable =
        door && door->isOpen && (!isOld || door->isLowered) && (!isOnWheel || door->isPlatformOpen);
    // A boarder already inside walks on to its place even if the door closes. An alighting rider
    // has IsEntering false, so it does need the usable door.
    return usable || (isInBus && IsEntering);
}

void BusNPC::FaceTarget() {
    glm::vec3 direction = TargetInWorld() - transform().Position();
    // Height is dropped so the character stays upright on steps; a target straight above or below
    // gives no direction and leaves the facing unchanged.
    direction.y = 0.0f;
    if (glm::length(direction) > kShortestSegment) transform().SetForward(direction);
}

void BusNPC::StepAlongSegment() {
    const float distance = glm::length(_target - _fromPosition);
    // Progress is a fraction of the segment: at 4 m and a 0.02 s frame it grows by 0.005, so the
    // walk takes 200 frames, or 4 s. A segment too short to divide by completes in one step.
    _animationTimer +=
        distance > kShortestSegment ? kWalkSpeed * Time::DeltaTime() / distance : 1.0f;
    const glm::vec3 at = Lerp(_fromPosition, _target, _animationTimer * speed);
    const Transform* frame = _frame.Get();
    transform().SetPosition(_isTargetLocal && frame ? frame->TransformPoint(at) : at);
}

void BusNPC::SegmentDone() {
    if (IsEntering && !isInBus) {
        ReachedDoor();
    } else if (IsEntering) {
        EnteringPointReached();
    } else if (isInBus) {
        AlightingPointReached();
    } else {
        ClearTarget();
    }
}

void BusNPC::ReachedDoor() {
    BusDoorPoint* door = _door.Get();
    if (!door) {
        ClearTarget();
        _isActive = false;
        return;
    }
    BusSeatPoint* seat = door->GetSeat(isOnWheel);
    Transform* frame = nullptr;
    if (seat) {
        // Reserved on reaching the door rather than on sitting down, so the seat is marked taken
        // during the whole walk to it.
        seat->isAvailable = false;
        _seat = seat;
        frame = &BusSeatPoint::BodyFrame(seat->transform());
        path = seat->GetPath(*door, isOnWheel);
    }
    if (seat && path.empty()) {
        // A seat no route leads to is no place to go.
        seat->isAvailable = true;
        _seat.Reset();
        seat = nullptr;
    }
    if (!seat) {
        frame = &BusSeatPoint::BodyFrame(door->transform());
        path = StandingRoute(*door, *frame);
    }
    // Order matters: the frame and _isTargetLocal must be set before the start position is read,
    // otherwise a world position would be mixed with bus-relative targets.
    _frame = frame;
    transform().SetParent(frame, true);
    _isTargetLocal = true;
    _fromPosition = CurrentPositionInTargetFrame();
    // path[0] is targeted directly below, so the counter names the point after it. With three
    // points it goes 1, 2, 3, and arriving with the counter at 3 settles the passenger.
    pathCounter = 1;
    _animationTimer = 0.0f;
    speed = 1.0f;
    _isRotating = false;
    PlayStairs();
    isInBus = true;
    if (path.empty()) {
        Settle();
    } else {
        SetTarget(path[0]);
    }
    // Boarding is reported at the door, before the walk to the seat is finished.
    if (Vehicle* bus = _currentVehicle.Get()) bus->PassangerEnterEnd();
}

void BusNPC::EnteringPointReached() {
    _isRotating = true;
    _animationTimer = 0.0f;
    _fromPosition = CurrentPositionInTargetFrame();
    if (pathCounter >= static_cast<int>(path.size())) {
        Settle();
        return;
    }
    TargetNextRoutePoint();
}

void BusNPC::Settle() {
    // Dropping the target is what ends the walk; _isActive stays true.
    ClearTarget();
    IsEntering = false;
    if (BusSeatPoint* seat = _seat.Get()) {
        transform().SetRotation(seat->transform().Rotation());
        isSitting = true;
        Play(isOnWheel ? kSittingIdle : kStandToSit);
    } else {
        isStanding = true;
        PlayIdle();
    }
    // Riders are still: nothing probes for them, and their shape should not
    // ride along with the bus into the traffic.
    SetColliderEnabled(false);
}

void BusNPC::AlightingPointReached() {
    _animationTimer = 0.0f;
    _isRotating = true;
    _isTargetLocal = true;
    _fromPosition = CurrentPositionInTargetFrame();
    if (pathCounter < static_cast<int>(path.size())) {
        TargetNextRoutePoint();
        return;
    }
    BusDoorPoint* door = _door.Get();
    // Reached twice when there is a door. At the end of the route the seat or standing mark is
    // still held, so it is given up and a last world-space segment leads to the door. On the
    // second arrival neither is held, and the code below finishes the alighting.
    if ((_seat || isStanding) && door) {
        _isTargetLocal = false;
        _fromPosition = transform().Position();
        SetTarget(door->transform().Position());
        _isRotating = false;
        speed = 1.0f;
        PlayStairs();
        if (BusSeatPoint* seat = _seat.Get()) seat->isAvailable = true;
        _seat.Reset();
        isStanding = false;
        return;
    }
    if (BusSeatPoint* seat = _seat.Get()) seat->isAvailable = true;
    _seat.Reset();
    isStanding = false;
    _isActive = false;
    IsEntering = false;
    isInBus = false;
    _door.Reset();
    speed = 1.0f;
    StartRoutine(kMoveAwayRoutine, MoveAway());
    ClearTarget();
    if (Vehicle* bus = _currentVehicle.Get()) bus->PassangerExitEnd();
}

void BusNPC::SetTarget(const glm::vec3& target) {
    _target = target;
    hasTarget_ = true;
}

void BusNPC::ClearTarget() {
    _target = glm::vec3(0.0f);
    hasTarget_ = false;
}

void BusNPC::TargetNextRoutePoint() {
    // Callers check pathCounter against the route's size first; there is no bounds check here.
    SetTarget(path[static_cast<std::size_t>(pathCounter)]);
    pathCounter += 1;
}

// --- routes and frames ----------------------------------------------------------------------

std::vector<glm::vec3> BusNPC::RouteFrom(BusDoorPoint& door) {
    Transform& frame = _frame ? *_frame : BusSeatPoint::BodyFrame(door.transform());
    if (BusSeatPoint* seat = _seat.Get()) {
        // Routes run from the door to the seat, which is why alighting reverses them. An empty one
        // falls back to the standing route.
        std::vector<glm::vec3> route = seat->GetPath(door, seat->forWheelChair);
        if (!route.empty()) return route;
    }
    return StandingRoute(door, frame);
}

// A standing passenger stays in the aisle: at the first point linked to the
// door's inner point (or at the inner point when it has no links).
std::vector<glm::vec3> BusNPC::StandingRoute(BusDoorPoint& door, const Transform& frame) const {
    // Holds at most two points, the door's inner point and its first link that is not null; empty
    // when the door has no inner point.
    std::vector<glm::vec3> route;
    const BusPathPoints* inner = door.pathPointData.Get();
    if (!inner) return route;
    route.push_back(frame.InverseTransformPoint(inner->transform().Position()));
    for (const ObjectPtr<BusPathPoints>& link : inner->pathPointsData) {
        if (!link) continue;
        route.push_back(frame.InverseTransformPoint(link->transform().Position()));
        break;
    }
    return route;
}

glm::vec3 BusNPC::TargetInWorld() const {
    const Transform* frame = _frame.Get();
    return _isTargetLocal && frame ? frame->TransformPoint(_target) : _target;
}

glm::vec3 BusNPC::CurrentPositionInTargetFrame() const {
    const Transform* frame = _frame.Get();
    const glm::vec3 here = transform().Position();
    return _isTargetLocal && frame ? frame->InverseTransformPoint(here) : here;
}

void BusNPC::SetColliderEnabled(bool enabled) {
    if (Collider* shape = GetComponent<Collider>()) shape->SetEnabled(enabled);
}

// --- animation and routines -------------------------------------------------------------

void BusNPC::Play(std::string_view state) {
    if (Animator* controller = animator.Get()) controller->Play(state);
}

void BusNPC::PlayMove() {
    Play(isOnWheel ? kWheelchair : kWalk);
}

void BusNPC::PlayIdle() {
    Play(isOnWheel ? kSittingIdle : kIdle);
}

void BusNPC::PlayStairs() {
    // A wheelchair user keeps the animation it is already playing.
    if (!isOnWheel) Play(kStairs);
}

Routine BusNPC::CheckFaces() {
    co_await WaitForSeconds(kCheckFacesSeconds);
    // Nothing here turns probing back on. The wait runs its full second even if the way clears
    // sooner.
    isCasting = false;
}

Routine BusNPC::MoveAway() {
    const BusStop* stop = GameController::CurrentBusStop();
    // Copied, because the routine runs over many frames and should not depend on the stop
    // meanwhile.
    const std::vector<glm::vec3> leavePoints = stop ? stop->leavePoints : std::vector<glm::vec3>{};
    if (leavePoints.empty()) {
        Clear();
        co_return;
    }
    const glm::vec3 goal = leavePoints[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(leavePoints.size())))];
    const glm::vec3 start = transform().Position();
    const float distance = glm::length(goal - start);
    float timer = 0.0f;
    // Moves the character itself, since Update skips inactive passengers. At 5 m and 0.02 s frames
    // the timer grows by 0.004, about 5 s in all; the pass that takes it beyond 1 is clamped onto
    // the goal.
    while (distance > kShortestSegment && timer <= 1.0f) {
        timer += kWalkSpeed * Time::DeltaTime() / distance;
        transform().SetPosition(Lerp(start, goal, timer));
        glm::vec3 facing = goal - start;
        facing.y = 0.0f;
        if (glm::length(facing) > kShortestSegment) transform().SetForward(facing);
        co_await EndOfFrame();
    }
    Clear();
}
