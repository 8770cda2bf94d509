#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/ObjectPtr.h"

class AiCarController;
class GameObject;
class OrvRoadManager;
class Rigidbody;
class SoundController;
namespace TrafficDetail {
class DriverLimits;
}

/// The driver of a pooled AI car of the city's traffic.
///
/// How it works. A spawn zone (OrvAiSpawnZone) puts the car on the road and
/// calls `SetActive(true)`: the driver joins the lane it stands on, heading
/// for the nearest navigation point ahead, and registers with the scheduler
/// (AiControlManager), which lets every car decide at least every 0.1 s. A
/// decision (`AiControl`, then `AdjustSteeringValues`) switches the car
/// between physics and kinematic mode by its distance to the bus, follows
/// the route curve, and sets the wanted speed (`speed`, a share of the top
/// speed) as the lowest of what the road allows:
/// - the car ahead, found from the lanes' occupancy (TrafficDetail::
///   TrafficLanes): in its lane, merging into it, in the lane it turns into
///   and beyond; the speed keeps a time gap (TrafficDetail::FollowingLaw);
/// - the stop line of a crossroad, until the car may drive into the box
///   (TrafficDetail::CrossingAdmission: its light, the cars already in or
///   let into the box on ways that cross its own, cars with the right of
///   way coming up, room for it beyond the box, the bus): a car never stops
///   inside a box, and every car in one drives out of it;
/// - the bus, when near: the forward rays and the bus's footprint on the
///   car's way ahead (TrafficDetail::BusAhead);
/// - half speed in sharp turns through a crossroad.
/// Each car chooses its next way when it starts a route (`tmp`, `nextRoute`),
/// so the others know where it is going; a lane change is kept only when
/// the lane it goes to is clear alongside and behind (the side check).
///
/// Near the bus `SteerPhysics` drives the wheels through the car controller
/// every step, steering at a point a few metres ahead on the lane;
/// every physics step the scheduler has `SteerTransforms` ease the actual
/// speed towards the wanted one and, away from the bus, move the car itself
/// along its route curve (its wheels and engine rest). When its road ends the car
/// deactivates and goes back into the pool (OrvAIPoolManager).
///
/// Points are indices into the road manager's `Points()` (-1: none); the
/// routes `orvNext` and `nextRoute` are indices into its route array.
class VehicleAIControlHigh : public Component {
    friend class TrafficDetail::DriverLimits;

public:
    /// A side ray for the steering check, in the car's frame; the ray is
    /// cast again mirrored (x negated) for the other side.
    struct RaycastPoint {
        glm::vec3 position{0.0f};
        /// Direction of the ray; its length is the ray's length, metres.
        glm::vec3 direction{0.0f, 0.0f, 1.0f};
    };

    // --- authored on the car template -------------------------------------
    /// Local centre of the forward ray fan, metres.
    glm::vec3 raycastArcCenter{0.0f, 0.6f, 1.2f};
    /// Distance of the ray origins from that centre, metres.
    float raycastArcRadius = 1.0f;
    /// Fan width at full and at zero steering, degrees.
    float maxRaycastAngle = 60.0f;
    float minRaycastAngle = 20.0f;
    /// Degrees the fan turns with full steering.
    float maxRaycastOffset = 30.0f;
    int raycastCount = 5;
    std::vector<RaycastPoint> laneChangeRaycastPoints;
    /// Distance at which a curve sample counts as reached, metres.
    float checkpointMaxDistance = 1.0f;
    /// Ray length when stopped and at top speed, metres.
    float breakDistance = 2.0f;
    float slowDownDistance = 5.0f;
    /// Height at which the car drives while kinematic, metres.
    float yPosition = 0.0f;
    /// Point to restart from on reset (-1: the nearest one).
    int firstPoint = -1;
    glm::vec3 startingPosition{0.0f};
    glm::quat startingRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Layers the forward and side rays detect.
    LayerMask collisionDetectionMask = LayerMask::Nothing();
    /// Authored; not used by this driver.
    LayerMask occlusionDetectionMask = LayerMask::Nothing();
    /// Horizontal bus distance below which the car is a physics vehicle, metres.
    float physicsActivationDistance = 10.0f;
    /// The car stops with its front this far short of a crossroad's box,
    /// metres (a long vehicle stops farther back, leaving room for the
    /// cars that turn out of the crossroad past its front).
    float stopShortMetres = 0.5f;
    /// At a crossroad, the share of the times the car goes straight on when
    /// it can (else it takes one of the turns at random); negative: every
    /// way alike, as the road's chooser picks (the game's own traffic). The
    /// benchmark against the traffic simulator sets its routes' share.
    float straightOnShare = -1.0f;
    /// Never choose a way into a dead end (where the road ends and the car
    /// would leave the city); the headless runs' touring bus keeps touring.
    bool avoidDeadEnds = false;
    /// Authored; not used by this driver.
    glm::vec3 frontRaycastPoint{0.0f, 0.3f, 1.6f};
    glm::vec3 leftRaycastPoint{-1.2f, 0.3f, 0.8f};
    glm::vec3 rightRaycastPoint{1.2f, 0.3f, 0.8f};
    /// Engine pitch range.
    float lowestEngiePitch = 1.0f;
    float highestEngiePitch = 2.0f;
    /// Turning radius at full and at zero steering in kinematic mode, metres.
    float mMinTurnRadius = 3.0f;
    float mMaxTurnRadius = 8.0f;

    // --- state ------------------------------------------------------------
    /// The car is driving.
    bool mIsActive = false;
    /// A left / right side ray hit during the last decision.
    bool lHit = false;
    bool rHit = false;
    /// Current fan width and turn (degrees) and ray length (metres).
    float mRaycastAngle = 0.0f;
    float mRaycastOffset = 0.0f;
    float mRaycastDistance = 0.0f;
    /// Steering −1 (left) … 1 (right).
    float steer = 0.0f;
    /// Wanted speed as a share of the top speed, 0…1.
    float speed = 0.0f;
    float targetAngle = 0.0f;
    float checkPointDistance = 0.0f;
    bool onRevers = false;
    /// Distance to `point`, metres.
    float lastCheckPointDistance = 0.0f;
    /// Recomputed each decision, not otherwise used.
    float collisionDetectionDistance = 5.0f;
    ObjectPtr<AiCarController> m_Car;
    glm::vec3 midlePoint{0.0f};
    /// The current aim point.
    glm::vec3 target{0.0f};
    /// The point the car drives towards and the one it came from.
    int point = -1;
    int lastPoint = -1;
    ObjectPtr<Rigidbody> rigidbody;
    /// Sample of the route curve from `lastPoint` to `point` the car aims at.
    int currentIndex = 0;
    float lastSteer = 0.0f;
    /// The engine sound; switched off at the first activation.
    ObjectPtr<SoundController> audioSource;
    float volumeStartLevel = 0.0f;
    float pitchDiff = 1.0f;
    /// Within `physicsActivationDistance` of the bus: a physics vehicle.
    bool inPlayerRange = false;
    bool skipFrame = false;
    bool isGoingBack = false;
    /// The aim in the car's frame.
    glm::vec3 targetTurnVector{0.0f};
    glm::vec3 targetPoint{0.0f};
    /// The current aim point (a curve sample), which kinematic motion follows.
    glm::vec3 pos{0.0f};
    /// Stopped for a light.
    bool isLightRed = false;
    /// The bus as last seen.
    ObjectPtr<Transform> busTrans;
    ObjectPtr<Rigidbody> busRig;
    /// Car minus bus position, and its horizontal part.
    glm::vec3 posDif{0.0f};
    glm::vec2 localPointPos{0.0f};
    /// The route from `lastPoint` to `point` (-1: none).
    int orvNext = -1;
    /// Last result of a route choice.
    int tmp = -1;
    /// Index of the crossing the car is logged into (-1: none).
    int mCurrentCrossing = -1;
    /// Waiting at a crossing, for `vehToWait`.
    bool isWaiting = false;
    float mCrossingCenterRadius = 0.0f;
    glm::vec3 localTarget{0.0f};
    /// Sideways share of the route end: −1 left … 1 right.
    float targetSteer = 0.0f;
    float distFromCenter = 0.0f;
    ObjectPtr<GameObject> vehToWait;
    /// What the forward rays hit in the last decision (null: nothing).
    ObjectPtr<GameObject> rayHitObject;
    /// Smoothed speed share for the ray length.
    float raycastSpeed = 0.0f;
    glm::vec3 targetPos{0.0f};
    glm::vec3 lookDir{0.0f};
    /// Actual speed, m/s.
    float mCurrentSpeed = 0.0f;

    // --- lanes ----------------------------------------------------------------
    /// The route from `point` to `tmp`, the car's next way (-1: none).
    int nextRoute = -1;
    /// The route the car is entered on in the traffic's lanes (-1: none),
    /// and the lanes' generation it entered under.
    int laneRoute = -1;
    int laneGeneration = -1;
    /// Half the car's footprint along and across it, and how far forward of
    /// the car's origin the footprint's centre lies, metres (from its body
    /// colliders at the first activation).
    float halfLength = 2.2f;
    float halfWidth = 0.9f;
    float footprintOffset = 0.0f;
    /// The last decision lets the car drive on past the end of its route.
    bool mayPassEnd = true;
    /// What held the car up in the last decision ("" when nothing).
    const char* holdReason = "";
    /// Backing away from the bus, m/s (0: not), and how far it has backed
    /// in this standoff, metres.
    float reverseMps = 0.0f;
    float backedMetres = 0.0f;
    /// The route through `mCurrentCrossing` the car was let in for (-1: none).
    int mCrossingRoute = -1;
    /// Since when (game seconds) the car has been first in its lane at a
    /// crossroad, not yet let in (-1: it is not); a long wait earns it the way.
    float lineWaitSince = -1.0f;
    /// What held it there at its last decision (a CrossingAdmission
    /// verdict; 0 when it was let in or not first).
    int lineHold = 0;

    // --- operations -------------------------------------------------------
    /// Starts (joins the nearest point ahead, registers with the scheduler,
    /// shows the car) or stops driving (leaves its crossing, forgets its
    /// points, becomes kinematic, hides the car). Unchanged state: nothing.
    /// Without a car controller nothing happens; an activation that finds no
    /// point leaves the car inactive. Called by spawn zones, the pool's
    /// users and the driver itself.
    void SetActive(bool active);
    /// The scheduler's call: mode switch, then route following.
    void AiControl();
    /// The decision: steering, wanted speed, rays, crossing, bus and lights.
    /// `deltaTime` is the time accumulated in the scheduler's cycle, seconds.
    void AdjustSteeringValues(float deltaTime);
    /// Drives the wheels in physics mode, every step: throttle or brake in
    /// proportion to the speed to gain or lose, steering along the lane.
    void SteerPhysics();
    /// Every physics step: speed easing and, in kinematic mode, motion. The
    /// scheduler calls it for every car it drives, after the step's
    /// decisions (one loop rather than a physics hook on each car).
    void SteerTransforms();
    void SteerTransforms(OrvRoadManager& roads);
    /// Back to the starting pose and `firstPoint`; stays hidden when a
    /// vehicle stands there. Called by the road manager's reset.
    void ResetPosition();

    /// The car's top speed from its controller, m/s (0 without one).
    float TopSpeed() const;
    /// How fast the car goes now, m/s (its body's speed in physics mode).
    float SpeedMps() const;
    /// Metres of the footprint's centre along `laneRoute` (0 without one),
    /// as of the car's last move.
    float LaneMetres() const { return laneMetres_; }
    /// The route through its crossing the car drives or is let in for:
    /// its route when that runs through `mCurrentCrossing`, else its next
    /// one; -1 when neither does.
    int CrossingRoute() const;
    /// The aim point for the current point, route and sample.
    glm::vec3 AimPoint() const;
    glm::vec3 AimPoint(const OrvRoadManager& roads) const;

    void OnDestroy() override;

    /// Physics or kinematic by the bus distance.
    void CheckPhysics();
    /// Route following: sample reached, next point chosen, self-release.
    void CheckWaypoints();

private:
    bool LookUpParts();
    void MeasureFootprint();
    void Deactivate();
    bool Activate();
    void JoinLane(const OrvRoadManager& roads);
    void ReleaseToPool();
    void FindRoute(const OrvRoadManager& roads);
    void MoveOn(OrvRoadManager& roads);
    void PlanNext(OrvRoadManager& roads);
    int ChooseStraightOrNot(const OrvRoadManager& roads) const;
    void KeepLaneUnlessClear(OrvRoadManager& roads);
    void EnterLane();
    void LeaveLane();
    void LeaveCrossing(OrvRoadManager& roads);
    void SetPhysicsMode(bool physics);
    void SetWheelPhysics(bool on);
    void FollowCurve(OrvRoadManager& roads, float metres);
    void SteerAlongLane(const OrvRoadManager& roads);
    void Back(float metres);
    void MeasureLane(const OrvRoadManager& roads);

    bool SideRaysHit();
    void Hold(const char* reason) { holdReason = reason; }

    /// The layers of `collisionDetectionMask` the bus is on: the rays look
    /// only for the bus (the cars find each other in the lanes).
    LayerMask busMask_ = LayerMask::Nothing();
    float laneMetres_ = 0.0f;
    /// The last decision found the car waiting too near a box the bus is about.
    bool tooNearForBus_ = false;
};
