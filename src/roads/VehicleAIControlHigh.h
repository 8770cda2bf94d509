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

/// The driver of a pooled AI car of the city's traffic.
///
/// How it works. A spawn zone (OrvAiSpawnZone) puts the car on the road and
/// calls `SetActive(true)`: the driver joins the nearest navigation point
/// ahead and registers with the scheduler (AiControlManager). At most five
/// drivers decide per physics step; a decision (`AiControl`, then
/// `AdjustSteeringValues`) switches the car between physics and kinematic
/// mode by its distance to the bus, follows the route curve sample by
/// sample, looks ahead with a fan of rays, cancels steering into occupied
/// space at its side, takes turns through crossroads with the other cars
/// logged into the same crossing, yields to the bus and stops at red and
/// yellow lights. The decision sets `steer` and `speed` (a share of the top
/// speed); near the bus `SteerPhysics` drives the wheels through the car
/// controller, and every physics step `SteerTransforms` eases the actual
/// speed towards the wanted one and, away from the bus, moves the car
/// itself along its aim with a turning radius of 3 m (full steering) to
/// 8 m (straight); a kinematic car's wheel physics (CarDynamics) rests. When its road ends the car
/// deactivates and goes back into the pool (OrvAIPoolManager).
///
/// Two cars whose rays hold each other up (each stopped, each seeing the
/// other, as opposite left turns in a crossroad can) would wait for ever;
/// after 3 s of such a standoff the one farther along its curve (the first
/// logged, on a tie) drives on, its rays ignoring the other for 4 s.
///
/// Points are indices into the road manager's `Points()` (-1: none); the
/// route `orvNext` is an index into its route array.
class VehicleAIControlHigh : public Component {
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
    /// Seconds this car and the car its rays hit have stood holding each
    /// other up (each one's rays on the other).
    float mutualBlockSeconds = 0.0f;
    /// After such a standoff the car with the right of way drives on past
    /// the other: its rays ignore that car for `passingSeconds`.
    ObjectPtr<GameObject> passingCar;
    float passingSeconds = 0.0f;
    /// Smoothed speed share for the ray length.
    float raycastSpeed = 0.0f;
    glm::vec3 targetPos{0.0f};
    glm::vec3 lookDir{0.0f};
    /// Actual speed, m/s.
    float mCurrentSpeed = 0.0f;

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
    /// Drives the wheels after a decision, in physics mode.
    void SteerPhysics();
    /// Every physics step: speed easing and, in kinematic mode, motion.
    void SteerTransforms();
    /// Back to the starting pose and `firstPoint`; stays hidden when a
    /// vehicle stands there. Called by the road manager's reset.
    void ResetPosition();

    /// The car's top speed from its controller, m/s (0 without one).
    float TopSpeed() const;
    /// The aim point for the current point, route and sample.
    glm::vec3 AimPoint() const;

    void FixedUpdate() override;
    void OnDestroy() override;

    /// Physics or kinematic by the bus distance.
    void CheckPhysics();
    /// Route following: sample reached, next point chosen, self-release.
    void CheckWaypoints();

private:
    bool LookUpParts();
    void Deactivate();
    bool Activate();
    void ReleaseToPool();
    void FindRoute(const OrvRoadManager& roads);
    void MoveOn(OrvRoadManager& roads);
    int ChooseNextPoint(OrvRoadManager& roads);
    void SetPhysicsMode(bool physics);
    void SetWheelPhysics(bool on);
    bool ForwardFanHits();
    void CheckStandoff(float deltaTime);
    bool GoesFirst(const VehicleAIControlHigh& other) const;
    bool SideRaysHit();
    void CheckCrossing(OrvRoadManager& roads);
    void YieldInCrossing(OrvRoadManager& roads);
    void YieldToBus();
    void CheckLights(const OrvRoadManager& roads);
    void Stop() { speed = 0.0f; }
};
