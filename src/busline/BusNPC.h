#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/ObjectPtr.h"
#include "vehicle/BusRider.h"

class Animator;
class BusDoorPoint;
class BusSeatPoint;
class Transform;
class Vehicle;

/// A pooled passenger character: it waits at the stop being served, walks to
/// a door of the bus when the door is open, climbs in, walks along the
/// walkable points inside the bus to a free seat and sits down; at a later
/// stop it may get off through the door it came in by and walk away, after
/// which it goes back to the pool (`Clear`). The bus counts the passengers
/// riding it by the BusNPC components attached below it.
///
/// How it works. Everything starts from events: the bus entering a stop bay
/// (the passengers able to board this bus register with it), a door opening
/// (riders of that door decide whether to alight), the alighting ending
/// (waiting passengers pick a door and walk to it), a door closing and the
/// stop being completed (riders become ready to alight at later stops).
/// Every frame an active passenger with a target walks one segment towards
/// it at 1 m/s, facing it; reaching the door it reserves a seat, gets the
/// route inside (`BusSeatPoint::GetPath`) and is attached to the bus body;
/// route points are kept in the bus body's frame, so riders move with the
/// bus. Elderly passengers walk through a door only while the bus kneels
/// there, wheelchair users only through the wheelchair door with the
/// platform out. Before each step it probes 1 m ahead for another passenger
/// in the same phase, and waits behind one at most once in its life.
///
/// When no seat of its kind is free (a bus with too few places for its
/// riders), a passenger stands in the aisle: it walks to the point next to
/// its door's inner point and stays there until it alights, like a seated
/// one.
///
/// Animation states: "Idle", "SittingIdle", "Walk", "Wheelchair", "Stairs",
/// "StandToSit" on the character's own animation controller. The bus's
/// passenger counters (`Vehicle::PassangerEnterStart` …) are called directly.
class BusNPC : public Component, public BusRider {
public:
    /// Walking pace: route progress per second per metre of segment.
    static constexpr float kWalkSpeed = 1.0f;
    /// How far ahead the probe looks, and at what height, metres.
    static constexpr float kProbeDistance = 1.0f;
    static constexpr float kProbeHeight = 1.0f;
    /// Seconds a passenger waits behind another before it stops probing.
    static constexpr float kCheckFacesSeconds = 1.0f;
    /// Chance that a rider alights when its door opens (not at the last stop).
    static constexpr float kAlightChance = 0.5f;
    /// The layer the passengers are on and probe for ("Passenger").
    static constexpr int kPassengerLayer = 22;

    /// Assigned to a stop or riding.
    bool IsInUse = false;
    /// The walking logic runs.
    bool _isActive = false;
    /// On its way into the bus or to its seat.
    bool IsEntering = false;
    /// Inside the bus (attached to it).
    bool isInBus = false;
    bool isSitting = false;
    /// Settled in the aisle because no seat of its kind was free.
    bool isStanding = false;
    /// A wheelchair user.
    bool isOnWheel = false;
    /// An elderly passenger.
    bool isOld = false;
    /// May alight: set when a stop is completed while it rides.
    bool isReadyToExit = false;
    /// The character's animation controller, taken from it when enabled.
    ObjectPtr<Animator> animator;
    /// The door it boards and alights by.
    ObjectPtr<BusDoorPoint> _door;
    /// Its reserved seat.
    ObjectPtr<BusSeatPoint> _seat;
    /// The bus it deals with (remembered when a bus enters the stop).
    ObjectPtr<Vehicle> _currentVehicle;
    /// Current walk target (zero when there is none; `HasTarget` tells). In
    /// the bus body's frame when `_isTargetLocal`, else in the world.
    glm::vec3 _target{0.0f};
    /// Start of the current walk segment, in the same frame as the target.
    glm::vec3 _fromPosition{0.0f};
    /// Progress along the segment (0 … 1 at speed 1).
    float _animationTimer = 0.0f;
    /// Progress multiplier; 0 until walking starts, then 1.
    float speed = 0.0f;
    /// Face the target while walking.
    bool _isRotating = true;
    bool _isTargetLocal = false;
    /// Starts its walk the moment it is sent to a door; false (and left so)
    /// once its door was found not lowered or its platform not out, after
    /// which the walk starts from the door check of the frame update.
    bool readyToEnter = true;
    /// Route inside the bus, in the bus body's frame.
    std::vector<glm::vec3> path;
    /// Next route index.
    int pathCounter = 0;
    /// Layers probed for other passengers ahead.
    LayerMask layerMask = LayerMask::Of(kPassengerLayer);
    /// Probe ahead for other passengers.
    bool isCasting = true;

    bool isInUse() const { return IsInUse; }
    bool isActive() const { return _isActive; }
    bool isEntering() const { return IsEntering; }
    /// Whether it has a walk target. A flag rather than a zero `_target`, so
    /// a route point at the bus body's origin is a place like any other.
    bool HasTarget() const { return hasTarget_; }

    /// Back to the pool: under the passenger manager at its origin, door,
    /// seat and bus forgotten, not in use, not entering, not in the bus, no
    /// target, scene object deactivated.
    void Clear();
    /// The renderer's notice that no camera sees the character any more: a
    /// passenger left waiting outside (in use, not entering, not active)
    /// goes back to the pool.
    void OnBecameInvisible();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // --- event handlers ---------------------------------------------------------
    void HandleOnVehicleEnterBusStop(Vehicle* vehicle);
    void HandleOnVehicleDoorOpen(BusDoorPoint* door);
    void HandleOnVehicleDoorClose(BusDoorPoint* door);
    void HandleOnPassengersExitEnd();
    void HandleOnBusStopDone(float time, int coins);
    /// The line was cleared: a rider still aboard frees its place and goes
    /// back to the pool, so no character stays attached to a bus between
    /// lines.
    void HandleOnGameRestart();

private:
    bool CanBoard(const Vehicle& vehicle) const;
    void DecideToAlight(BusDoorPoint& door);
    void StartAlighting(BusDoorPoint& door);
    BusDoorPoint* ChooseDoor(const Vehicle& vehicle) const;
    void WalkToDoor(BusDoorPoint& door);

    bool BlockedAhead() const;
    bool DoorAllowsWalking() const;
    void FaceTarget();
    void StepAlongSegment();
    void SegmentDone();
    void ReachedDoor();
    void EnteringPointReached();
    void AlightingPointReached();
    void Settle();
    void SetTarget(const glm::vec3& target);
    void ClearTarget();
    void TargetNextRoutePoint();

    std::vector<glm::vec3> RouteFrom(BusDoorPoint& door);
    std::vector<glm::vec3> StandingRoute(BusDoorPoint& door, const Transform& frame) const;
    glm::vec3 TargetInWorld() const;
    glm::vec3 CurrentPositionInTargetFrame() const;
    void SetColliderEnabled(bool enabled);
    void Play(std::string_view state);
    void PlayMove();
    void PlayIdle();
    void PlayStairs();

    Routine CheckFaces();
    Routine MoveAway();

    /// The bus body the route points are relative to.
    ObjectPtr<Transform> _frame;
    bool hasTarget_ = false;
    /// Counted among the stop's boarders: a bus coming fully into the bay
    /// again (after a correction) does not count the passenger twice.
    bool countedToBoard_ = false;
    EventConnections connections_;
};
