#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class AILights;
class AiCarController;
class GameObject;
class OrvRoadManager;
class Rigidbody;
class SoundController;
class Transform;

/// The driver of a car on a route map (a road manager with `isRouteMap`):
/// intercity traffic that keeps to its lane, follows the car ahead and
/// overtakes by changing lanes once its sides are clear.
///
/// How it works. The car drives from its creation: its own timed routine
/// `Move` runs one step a frame. It follows the route-map successor of each
/// navigation point (`GetNextHighwayPoint`) sample by sample, and saves
/// work by its distance to the player's bus:
/// - within 90 m it is a physics car, driven through its car controller,
///   its engine heard, its front and side rays cast on alternate frames
///   (`CheckFront`);
/// - from 90 to 400 m it is kinematic and moved straight along its samples
///   every frame, looking only ahead;
/// - from 400 m on it takes one coarse step every 1–2 s (up to a few dozen
///   samples at once) and casts no rays. Coming back in, a far car notices
///   only at its next coarse step, while one leaving 400 m is coarse at once.
/// A car that sees a vehicle ahead wants to overtake: near the bus it
/// checks its side with six rays (`CheckSides`) and moves into the
/// neighbouring lane with its blinker on (AILights), or asks a route-map
/// car ahead on its right to move over; farther out the two cars swap
/// their speed classes instead. When its road ends it goes back into the
/// pool (OrvAIPoolManager), from which `OrvRoadManager::SpawnCar` takes it
/// again.
///
/// Events: each is raised once when its state begins or ends — braking
/// (`brake` goes above 0, back to 0), a lane change's blinker (left,
/// right, end), and a side check that blocks a lane change the car wants
/// (start, end once the side is clear or the wish is gone).
///
/// Points are indices into the road manager's `Points()` (-1: none).
class VehicleAIControl : public Component {
public:
    /// The bus within this distance: physics mode, metres.
    float physicsDistance = 90.0f;
    /// The bus within this distance: kinematic every frame, metres.
    float nearDistance = 400.0f;

    // --- state (initial values as a new car has them) ----------------------
    bool isActive = true;
    /// The bus is within 90 m: physics mode, engine sound on.
    bool isVisible = true;
    /// The bus is within 400 m.
    bool areMeshesVisible = true;
    /// The front, left and right rays reported a vehicle.
    bool fHit = false;
    bool lHit = false;
    bool rHit = false;
    RaycastHit frontHit;
    RaycastHit leftHit;
    RaycastHit rightHit;
    bool isCheckingFront = false;
    float steer = 0.0f;
    float steerOffset = 0.0f;
    /// Wanted throttle 0…1; the controller receives `speed` − `brake`.
    float speed = 0.0f;
    float brake = 0.0f;
    float handbrake = 0.0f;
    /// Throttle cap and its ceiling, drawn in [0.6, 0.9] at creation.
    float maxSpeed = 0.75f;
    float constMaxSpeed = 0.75f;
    /// Sideways share of the aim in the car's frame (−1 left … 1 right).
    float targetAngle = 0.0f;
    float checkPointDistance = 0.0f;
    float lastCheckPointDistance = 0.0f;
    float checkpointMaxDistance = 1.0f;
    /// Before a crossing point the car slows from this distance, metres.
    float slowDownDistance = 5.0f;
    /// C: the base length of the front and side rays, metres.
    float collisionDetectionDistance = 5.0f;
    int firstPoint = -1;
    int point = -1;
    int lastPoint = -1;
    int currentIndex = 0;
    /// The samples of the route from `lastPoint` to `point`.
    std::vector<glm::vec3> points;
    glm::vec3 pos{0.0f};
    glm::vec3 target{0.0f};
    glm::vec3 targetVector{0.0f};
    float turnDirection = 0.0f;
    /// 1 within 400 m; beyond, the frames per second.
    int moveUpdate = 1;
    float deltaTime = 0.0f;
    /// v²: the body's squared speed, taken every step.
    float sqrMagnitude = 0.0f;
    float deltaDist = 0.0f;
    glm::vec3 prevPosition{0.0f};
    float step = 0.0f;
    float stepMultiplier = 1.0f;
    bool changeLine = false;
    bool canChangeLine = true;
    bool changeLineForSomeone = false;
    bool isChanging = false;
    bool wantsToChangeLine = false;
    bool turnLeft = false;
    bool turnRight = false;
    /// A truck stood near the spawn: the first physics velocity is capped at 5.
    bool slowOnSpawn = false;
    glm::vec3 startingPosition{0.0f};
    glm::quat startingRotation{1.0f, 0.0f, 0.0f, 0.0f};
    ObjectPtr<Transform> player;
    /// The engine sound and its authored volume.
    ObjectPtr<SoundController> audioSource;
    float volumeStartLevel = 1.0f;
    float lowestEngiePitch = 1.0f;
    float highestEngiePitch = 2.0f;
    float pitchDiff = 1.0f;
    /// The engine's pitch and volume as the driver sets them.
    float enginePitch = 1.0f;
    float engineVolume = 1.0f;
    ObjectPtr<AILights> lights;
    ObjectPtr<AiCarController> m_Car;
    ObjectPtr<Rigidbody> rigidbody;

    // --- lanes (RouteMapLane) -------------------------------------------------
    /// The route the car is entered on in the route map's lanes (-1: none),
    /// the route it takes after it, and, during a lane change, the route of
    /// the lane it leaves; the lanes' generation it entered under.
    int laneRoute = -1;
    int nextRoute = -1;
    int leavingRoute = -1;
    int laneGeneration = -1;
    /// The route it drove before the one from `lastPoint` to `point` (-1: none).
    int previousRoute = -1;
    /// Metres of its footprint's centre along `laneRoute`.
    float laneMetres = 0.0f;
    /// Half its footprint's length and width, and how far ahead of its
    /// origin the footprint's centre lies, metres (from its body at creation).
    float halfLength = 2.2f;
    float halfWidth = 0.9f;
    float footprintOffset = 0.0f;
    /// The speed of its last kinematic move, m/s.
    float kinematicMps = 0.0f;

    // --- events -------------------------------------------------------------
    Event<> OnBrakeStart;
    Event<> OnBrakeEnd;
    Event<> OnTurnLeftStart;
    Event<> OnTurnRightStart;
    Event<> OnTurnEnd;
    Event<> OnTurnCollisionStart;
    Event<> OnTurnCollisionEnd;

    // --- operations -----------------------------------------------------------
    /// Starts (wheels on, body dynamic and at rest, `Move` running) or stops
    /// driving (routines stopped, body kinematic, wheels off). Unchanged
    /// state: nothing. The car's object is not shown or hidden here.
    void SetActive(bool activate);
    /// Back to the starting pose and `firstPoint`; hidden instead when a
    /// vehicle stands there.
    void ResetPosition();
    /// The engine volume follows the player's effects volume (raised again
    /// whenever the settings change).
    void GameSettingsChanged();
    /// Whether the side (left when `turningLeft`) is blocked for a lane change.
    bool CheckSides(bool turningLeft) const;

    Routine Move();
    Routine CheckFront();
    Routine ChangeLine(float obstilsesSpeed, bool turningLeft);
    Routine StopChangingLines();

    /// The distance to the bus, +inf without one.
    float PlayerDistance() const;
    /// How fast the car goes, m/s: its body's speed in physics, else its
    /// last kinematic move's.
    float SpeedMps() const;
    float LaneMetres() const { return laneMetres; }
    /// The route from `lastPoint` to `point`, or -1.
    int DrivenRoute(const OrvRoadManager& roads) const { return RouteToPoint(roads); }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// One step of `Move`; false when the car left the road.
    bool MoveStep();
    void SwitchMode();
    bool FindPoint(OrvRoadManager& roads);
    /// The route from `lastPoint` to `point`, or -1.
    int RouteToPoint(const OrvRoadManager& roads) const;
    void ChooseSpeed(const OrvRoadManager& roads, bool physics);
    void FrontReactions(bool physics);
    void SideReaction(bool rightSide, const RaycastHit& hit);
    void LaneChange(OrvRoadManager& roads, bool physics);
    void Drive(bool physics);
    void ReachSample(OrvRoadManager& roads, bool physics);
    void SwitchToLane(int lane);
    void ReleaseToPool();
    void UpdateEvents();
    glm::vec3 Velocity() const;
    void ScaleVelocity(float factor);
    bool Dynamic() const;
    void SetEngineHeard(bool heard);

    EventConnections settings_;
    bool braking_ = false;
    bool sideBlocked_ = false;
    bool reportedBlocked_ = false;
};
