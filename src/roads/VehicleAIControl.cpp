/*
 * Drives one traffic car along the sampled routes of the road graph. The routine Move calls
 * MoveStep again and again; each step picks a dynamic or kinematic body, settles the node to drive
 * to, turns the current route sample into steering, throttle and brake, applies them and advances
 * the sample. CheckFront runs beside it and leaves its ray results and the wish to overtake in
 * shared fields that the next step reads. `lastPoint` and `point` name the route being driven, and
 * a `lastPoint` of -1 means the car heads straight for `point` to join a road.
 */
#include "roads/VehicleAIControl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "persistence/GameSettings.h"
#include "platform/math/Rotations.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/SoundController.h"
#include "roads/AILights.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/detail/CarFootprint.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/RouteMapLane.h"
#include "roads/detail/RouteMapRays.h"
#include "roads/detail/TrafficHooks.h"

namespace {

/// The car controller's top speed is 80 km/h per unit of speed class.
constexpr float kTopSpeedPerClassKmh = 80.0f;
constexpr float kKmhToMps = 1.0f / 3.6f;
/// The speed class is drawn from this range at creation.
constexpr float kLeastClass = 0.6f;
// With these bounds the top speed lies between 0.6 × 80 = 48 km/h (13.3 m/s) and 0.9 × 80 = 72
// km/h (20 m/s).
constexpr float kMostClass = 0.9f;
/// Far cars wait this long plus up to as long again between their steps, seconds.
constexpr float kFarStepSeconds = 1.0f;
/// A kinematic step is `speed` × time × this many metres.
constexpr float kKinematicMetresPerSecond = 20.0f;
/// The aim leads the current sample towards the point by this much per move update, metres.
constexpr float kAimLeadMetres = 5.0f;
/// A kinematic car faces its sample when it is farther than this, else its point, metres.
constexpr float kFacingSampleMetres = 0.5f;
/// A car that passed its sample within this distance has reached it, metres.
constexpr float kPassedSampleMetres = 4.0f;
/// Squared speeds (m²/s²) the driver's rules are written in.
constexpr float kBrakeAtCrossingSqr = 25.0f;
// About 7.1 m/s. SideReaction also compares it with the difference of two squared speeds, which is
// not the square of a speed difference.
constexpr float kFullThrottleSqr = 50.0f;
constexpr float kNarrowSteeringSqr = 81.0f;
// About 15.8 m/s; above it ReachSample skips ahead ten samples at a time instead of two.
constexpr float kFastSamplesSqr = 250.0f;
// About 20.5 m/s. The burst multiplies the velocity on each step, so without this limit it would
// keep growing for as long as the car signals.
constexpr float kBurstLimitSqr = 420.0f;
constexpr float kDownhillSqr = 64.0f;
/// A bend: the aim this far sideways (share of its direction).
constexpr float kBendShare = 0.2f;
// Height of the aim above or below the car from which the road counts as a slope.
constexpr float kSlopeMetres = 0.3f;
// Applied per step, so it compounds: five steps in a row double the speed (1.15^5 is about 2).
constexpr float kBurstFactor = 1.15f;
constexpr float kBurstSideClearMetres = 0.4f;
/// Steering limit at speed and in town, degrees.
constexpr float kNarrowSteeringDegrees = 8.0f;
constexpr float kWideSteeringDegrees = 30.0f;
/// Entering physics: the forward velocity's caps, m/s.
constexpr float kSpawnEntrySpeed = 5.0f;
constexpr float kEntrySpeed = 20.0f;
/// Engine pitch rises by `pitchDiff` over this squared speed.
constexpr float kPitchSqrSpan = 360.0f;
/// A reset is refused when a vehicle stands within this sphere swept ahead, metres.
constexpr float kResetClearRadius = 2.0f;
constexpr float kResetClearSweep = 2.0f;
/// A lane change waits this long before it looks for its gap, seconds.
constexpr float kChangeLineWait = 1.5f;

// The sine of the bearing to a local point, positive to the right: 3 m right and 4 m ahead gives 3
// / 5 = 0.6. A point at the car itself gives 0 rather than a division by zero.
float SideShare(const glm::vec3& local) {
    const float length = glm::length(local);
    return length > 0.0f ? local.x / length : 0.0f;
}

// Height is dropped so the car stays level. When the two places are within 0.1 mm of each other
// horizontally there is no direction to look in, and `otherwise` is kept.
glm::quat LookFlat(const glm::vec3& from, const glm::vec3& to, const glm::quat& otherwise) {
    const glm::vec3 flat(to.x - from.x, 0.0f, to.z - from.z);
    return glm::dot(flat, flat) > 1e-8f ? Rotations::LookRotation(flat) : otherwise;
}

// Without a body the result is 0, so whatever was hit counts as standing still.
float SquaredSpeed(const Rigidbody* body) {
    if (!body) return 0.0f;
    const glm::vec3 v = body->Velocity();
    return glm::dot(v, v);
}

}  // namespace

// --- creation and activation ----------------------------------------------------

void VehicleAIControl::Awake() {
    m_Car = GetComponent<AiCarController>();
    rigidbody = GetComponent<Rigidbody>();
    // `constMaxSpeed` keeps the drawn class, while `maxSpeed` is the working value that MoveStep
    // raises back towards it by 0.05 a step.
    maxSpeed = constMaxSpeed = Random::Range(kLeastClass, kMostClass);
    if (m_Car) m_Car->topSpeed = kTopSpeedPerClassKmh * maxSpeed * kKmhToMps;
    audioSource = GetComponent<SoundController>();
    if (!audioSource) Debug::LogError("AudioSource jest null'em - będą błędy!");
    volumeStartLevel = audioSource ? audioSource->engineFullVolume : 1.0f;
    pitchDiff = highestEngiePitch - lowestEngiePitch;
    // Must follow `volumeStartLevel`, which it multiplies by the player's volume.
    GameSettingsChanged();
    lights = GetComponentInChildren<AILights>(true);
    // Without a footprint the size fields keep their earlier values.
    if (const auto footprint = TrafficDetail::CarFootprint::Of(*gameObject())) {
        halfLength = footprint->halfLength;
        halfWidth = footprint->halfWidth;
        footprintOffset = footprint->offset;
    }
    targetVector = glm::vec3(0.0f);
    prevPosition = transform().Position();
}

// The pose remembered here is where ResetPosition puts the car back.
void VehicleAIControl::Start() {
    startingPosition = transform().Position();
    startingRotation = transform().Rotation();
    // The bus may not exist yet; Move looks again on each pass until it finds one.
    player = TrafficDetail::CurrentBus().transform;
}

void VehicleAIControl::OnEnable() {
    // The connection is dropped in OnDisable and made again here; the check keeps one car from
    // being connected twice.
    if (settings_.Empty())
        settings_.Connect(GameSettings::OnGameSettingsChanged, this,
                          &VehicleAIControl::GameSettingsChanged);
    // A car driving from its creation, or shown again, runs its routine.
    if (isActive && !IsRoutineRunning("Move")) StartRoutine("Move", Move());
}

// Clearing the flag lets the next step near the bus start CheckFront again.
void VehicleAIControl::OnDisable() {
    isCheckingFront = false;
    settings_.DisconnectAll();
}

void VehicleAIControl::OnDestroy() {
    // Destruction need not pass through SetActive(false), so the car leaves its lane here as well.
    RouteMapLane::Leave(*this);
}

void VehicleAIControl::GameSettingsChanged() {
    // The player's effects volume, which the sound manager plays at too.
    engineVolume = volumeStartLevel * GameSettings::GetInstance().GetSoundValue();
}

void VehicleAIControl::SetActive(bool activate) {
    if (!m_Car) m_Car = GetComponent<AiCarController>();
    // Repeating the current state does nothing, so a second activation neither stops a moving car
    // nor starts Move twice.
    if (isActive == activate) return;
    isActive = activate;
    CarDynamics* dynamics = GetComponent<CarDynamics>();
    if (activate) {
        if (m_Car) m_Car->SetWheelCollidersEnabled(true);
        if (dynamics) dynamics->SetEnabled(true);
        if (rigidbody) {
            // The body becomes dynamic before its velocities are cleared, so a reused car starts
            // from rest instead of with the motion of its last run.
            rigidbody->SetKinematic(false);
            rigidbody->SetVelocity(glm::vec3(0.0f));
            rigidbody->SetAngularDrag(0.0f);
            rigidbody->SetAngularVelocity(glm::vec3(0.0f));
        }
        // On an object that is still inactive the routine is left to OnEnable, which starts it
        // once the object is shown.
        if (gameObject()->ActiveInHierarchy()) StartRoutine("Move", Move());
    } else {
        // The aim and the place in the lane belong to the run that ends here; both routines stop
        // with it, and the body is left kinematic with wheels and dynamics off.
        pos = glm::vec3(0.0f);
        RouteMapLane::Leave(*this);
        StopRoutine("CheckFront");
        StopRoutine("Move");
        isCheckingFront = false;
        if (rigidbody) rigidbody->SetKinematic(true);
        if (m_Car) m_Car->SetWheelCollidersEnabled(false);
        if (dynamics) dynamics->SetEnabled(false);
    }
}

// Stops the car first, then looks for a vehicle at the starting place. If one stands there the car
// stays hidden, and a later call can try again.
void VehicleAIControl::ResetPosition() {
    SetActive(false);
    if (TrafficDetail::SweptSphereTouches(startingPosition, kResetClearRadius,
                                          startingRotation * glm::vec3(0, 0, 1), kResetClearSweep,
                                          TrafficDetail::HasVehicleTag)) {
        gameObject()->SetActive(false);
        return;
    }
    // The object has to be active before SetActive(true), which starts Move only on an object
    // active in the hierarchy.
    gameObject()->SetActive(true);
    transform().SetPositionAndRotation(startingPosition, startingRotation);
    SetActive(true);
    // These may follow the activation because Move waits a frame before its first step. With
    // `lastPoint` at -1 the car drives straight to its first point and joins the road there.
    point = firstPoint;
    lastPoint = -1;
    currentIndex = 0;
}

// Ends the run and forgets the route. Move is stopped by this, so a caller inside a step has to
// leave the step at once; MoveStep reports it by returning false. Without a pool the car stays in
// the scene, switched off.
void VehicleAIControl::ReleaseToPool() {
    SetActive(false);
    StartRoutine("StopChangingLines", StopChangingLines());
    point = lastPoint = -1;
    if (OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance()) {
        pool->SetItem(gameObject());
        // A car waiting in the pool is not on the road.
        gameObject()->SetActive(false);
    }
}

// A kinematic car reports the pace of its last step, a dynamic one its horizontal velocity, so
// climbing or falling does not count.
float VehicleAIControl::SpeedMps() const {
    if (!Dynamic()) return kinematicMps;
    const glm::vec3 v = rigidbody->Velocity();
    return glm::length(glm::vec2(v.x, v.z));
}

float VehicleAIControl::PlayerDistance() const {
    // With no bus the distance is infinite, which makes each car a far one: kinematic, silent and
    // stepped rarely.
    if (!player) return std::numeric_limits<float>::infinity();
    return glm::length(player->Position() - transform().Position());
}

// A car without a rigidbody counts as kinematic.
bool VehicleAIControl::Dynamic() const {
    return rigidbody && !rigidbody->IsKinematic();
}

glm::vec3 VehicleAIControl::Velocity() const {
    return rigidbody ? rigidbody->Velocity() : glm::vec3(0.0f);
}

// Does nothing to a kinematic car. Several calls in one step multiply: 0.9 and then 0.8 leave 72 %
// of the velocity.
void VehicleAIControl::ScaleVelocity(float factor) {
    if (Dynamic()) rigidbody->SetVelocity(rigidbody->Velocity() * factor);
}

void VehicleAIControl::SetEngineHeard(bool heard) {
    if (!audioSource) return;
    if (audioSource->IsEnabled() != heard) audioSource->SetEnabled(heard);
}

// --- the routine ---------------------------------------------------------------------

Routine VehicleAIControl::Move() {
    co_await NextFrame();
    while (isActive) {
        deltaTime = Time::DeltaTime();
        // While the game is paused or nearly so no step is taken, but the routine stays alive.
        if (Time::TimeScale() < 0.1f) {
            co_await NextFrame();
            continue;
        }
        if (!player) player = TrafficDetail::CurrentBus().transform;
        const float d = PlayerDistance();
        if (d < nearDistance) {
            // The flag is set by CheckFront itself, so this starts one ray routine and not one per
            // frame.
            if (!isCheckingFront) StartRoutine("CheckFront", CheckFront());
            areMeshesVisible = true;
            moveUpdate = 1;
            co_await NextFrame();
            // Between `physicsDistance` and `nearDistance` the car still steps every frame, but
            // kinematically and without engine sound.
            isVisible = d < physicsDistance;
            SetEngineHeard(isVisible);
        } else {
            SetEngineHeard(false);
            isVisible = false;
            const float frame = Time::DeltaTime();
            // The number of frames that fit in a second, at least 1: a 0.02 s frame gives 50. One
            // far step stands for about that many near ones, and MoveStep and ReachSample scale
            // their lead and sample stride by it.
            moveUpdate =
                frame > 0.0f ? std::max(1, static_cast<int>(std::lround(1.0f / frame))) : 1;
            // The random part gives 1 to 2 seconds, which spreads the steps of far cars over
            // different frames.
            deltaTime = kFarStepSeconds + Random::Value();
            if (isCheckingFront) {
                // The hits are cleared along with the routine; left set, they would make the car
                // react for ever to something no ray checks any more.
                StopRoutine("CheckFront");
                isCheckingFront = false;
                fHit = lHit = rHit = false;
            }
            areMeshesVisible = false;
            co_await WaitForSeconds(deltaTime);
        }
        // The car may have been switched off during the wait.
        if (!isActive) break;
        // False means the car went back to the pool, so the routine ends instead of waiting for
        // another step.
        if (!MoveStep()) co_return;
    }
}

// Changes the body only when its mode disagrees with `isVisible`; otherwise the call has no
// effect. Wheels and dynamics are switched together with the body.
void VehicleAIControl::SwitchMode() {
    if (!rigidbody) return;
    if (rigidbody->IsKinematic() && isVisible) {
        rigidbody->SetKinematic(false);
        // `speed` is still the last step's wish, a share of about 0 to 1. Divided by a 0.02 s
        // frame, 0.3 becomes 15 m/s and 0.75 becomes 37.5, which the cap below cuts to 20.
        float s = deltaTime > 0.0f ? speed / deltaTime : 0.0f;
        // The lower cap applies once, to the first entry after spawning.
        if (slowOnSpawn) {
            s = std::clamp(s, 0.0f, kSpawnEntrySpeed);
            slowOnSpawn = false;
        } else {
            s = std::clamp(s, 0.0f, kEntrySpeed);
            // Right behind another car the entry speed shrinks with the gap.
            const float c = collisionDetectionDistance;
            if (fHit && frontHit.distance > c) s *= frontHit.distance / (2.0f * c);
        }
        const glm::vec3 velocity = transform().Forward() * s;
        rigidbody->SetVelocity(velocity);
        sqrMagnitude = glm::dot(velocity, velocity);
        if (m_Car) m_Car->SetWheelCollidersEnabled(true);
        if (CarDynamics* dynamics = GetComponent<CarDynamics>()) dynamics->SetEnabled(true);
    } else if (!rigidbody->IsKinematic() && !isVisible) {
        rigidbody->SetKinematic(true);
        // `points` is the copy ReachSample made of the route, so the index is checked against it
        // before use. Turning flat to the sample also removes any tilt physics left on the car.
        if (point >= 0 && lastPoint >= 0 && currentIndex >= 0 &&
            currentIndex < static_cast<int>(points.size())) {
            transform().SetRotation(LookFlat(transform().Position(),
                                             points[static_cast<std::size_t>(currentIndex)],
                                             transform().Rotation()));
        }
        if (m_Car) m_Car->SetWheelCollidersEnabled(false);
        // A kinematic car is moved directly: its wheels and engine rest.
        if (CarDynamics* dynamics = GetComponent<CarDynamics>()) dynamics->SetEnabled(false);
    }
}

// Returns true with a usable `point`. When the graph offers none, the car is released and the step
// has to end.
bool VehicleAIControl::FindPoint(OrvRoadManager& roads) {
    if (point >= 0) return true;
    // Never the point just reached: a car standing on the last point of its
    // road would join it again for ever.
    const int left[] = {lastPoint};
    point = roads.GetNearestPoint(
        transform(), lastPoint >= 0 ? std::span<const int>(left) : std::span<const int>());
    // Joining a road anew ends any lane change still under way, with its signals.
    StartRoutine("StopChangingLines", StopChangingLines());
    // Kept from the first join only, for ResetPosition.
    if (firstPoint < 0) firstPoint = point;
    currentIndex = 0;
    if (point >= 0) return true;
    ReleaseToPool();
    return false;
}

// Looks through the routes leaving `lastPoint` for one that ends where `point` lies; the match is
// by position, and the first one wins. It gives -1 while the car is joining a road or when the two
// are not connected.
int VehicleAIControl::RouteToPoint(const OrvRoadManager& roads) const {
    if (lastPoint < 0 || point < 0) return -1;
    const glm::vec3& to = roads.Point(point).position;
    for (const OrvRoadManager::NavigationRoute& route : roads.Next(lastPoint))
        if (RoadMath::SamePosition(route.to, to)) return roads.RouteIndex(route);
    return -1;
}

bool VehicleAIControl::MoveStep() {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    // Returning true keeps Move running, so the car sets off once a manager exists.
    if (!roads) return true;
    // 1. Physics near the bus, kinematic farther out.
    SwitchMode();
    // Taken after SwitchMode and used for the whole step, so all later decisions agree on the
    // mode.
    const bool physics = Dynamic();
    // 2. A point to drive to.
    if (!FindPoint(*roads)) return false;
    // 3. Overtaking.
    if ((changeLine || changeLineForSomeone) && !isChanging && canChangeLine)
        LaneChange(*roads, physics);
    // 4. The aim: the current sample of the route, or the point itself.
    const bool routed = lastPoint >= 0 && roads->Point(lastPoint).routeCount > 0;
    // False while joining a road and also when the last point has no way out; the car then aims at
    // the point itself.
    if (routed) {
        const int route = RouteToPoint(*roads);
        // The two points are no longer joined by a route, so there are no samples to follow.
        if (route < 0) {
            ReleaseToPool();
            return false;
        }
        const OrvRoadManager::CurveSamples samples = roads->Samples(roads->Route(route));
        if (currentIndex >= 0 && currentIndex < static_cast<int>(samples.size()))
            pos = samples[static_cast<std::size_t>(currentIndex)];
    } else {
        pos = roads->Point(point).position;
    }
    // Runs before SafeSpeed and AllowedStep are asked, and once more after ReachSample, which may
    // have put the car on another route.
    RouteMapLane::Update(*this, *roads);
    // 5. Distances and steering.
    const glm::vec3 here = transform().Position();
    const glm::vec3 pointPosition = roads->Point(point).position;
    // Measured before the car is driven; ReachSample judges by this value and not by the distance
    // after the move.
    checkPointDistance = glm::length(here - pos);
    lastCheckPointDistance = glm::length(here - pointPosition);
    // Cleared only here, because SwitchMode and LaneChange above still read the last step's value.
    speed = 0.0f;
    target = lastPoint >= 0 ? RoadMath::MoveTowards(pos, pointPosition, kAimLeadMetres * moveUpdate)
                            : pos;
    targetVector = transform().InverseTransformPoint(target);
    targetAngle = SideShare(targetVector);
    // An aim 2 m to the side at 10 m distance has a share of 0.2 and steers by 0.6.
    steer = 3.0f * targetAngle;
    brake = handbrake = 0.0f;
    // A kinematic body is moved, not driven: it has no speed of its own.
    sqrMagnitude = physics ? SquaredSpeed(rigidbody.Get()) : 0.0f;
    // The pitch reaches its highest value at about 19 m/s, the root of 360, and keeps rising above
    // that.
    if (physics) enginePitch = lowestEngiePitch + sqrMagnitude * pitchDiff / kPitchSqrSpan;
    // 6. Wanted speed.
    ChooseSpeed(*roads, physics);
    // 7–8. What the rays see.
    steerOffset = 0.0f;
    // The order matters: each reaction may overwrite the brake and steering offset of the one
    // before, so with vehicles on both sides the left one usually has the last word.
    if (fHit) FrontReactions(physics);
    if (rHit) SideReaction(true, rightHit);
    if (lHit) SideReaction(false, leftHit);
    // The car ahead in the lanes, seen or not: never faster than lets it
    // stop behind it.
    if (physics && SpeedMps() > RouteMapLane::SafeSpeed(*this, *roads)) {
        // Comes after the ray reactions so that it overrides any throttle they left.
        speed = 0.0f;
        brake = 1.0f;
    }
    // 9. Slopes.
    if (physics) {
        const float rise = target.y - here.y;
        // A slow climb gets double throttle, for instance 0.6 instead of 0.3 in an uphill bend.
        if (rise > kSlopeMetres && sqrMagnitude < kBrakeAtCrossingSqr) speed *= 2.0f;
        if (rise < -kSlopeMetres && sqrMagnitude > kDownhillSqr) speed *= 0.25f;
    }
    // 10. At most `maxSpeed` metres a frame.
    if (physics && deltaDist > maxSpeed && !isChanging) brake = 1.0f;
    // 11. A burst while overtaking or making room.
    if ((turnLeft || turnRight || changeLineForSomeone) && sqrMagnitude < kBurstLimitSqr && !fHit) {
        // A vehicle within 0.4 m on either side forbids the burst.
        const bool sideClose = (rHit && rightHit.distance <= kBurstSideClearMetres) ||
                               (lHit && leftHit.distance <= kBurstSideClearMetres);
        if (!sideClose) ScaleVelocity(kBurstFactor);
    }
    // 12. Steering narrows at speed.
    if (m_Car)
        m_Car->maximumSteeringAngle =
            sqrMagnitude > kNarrowSteeringSqr ? kNarrowSteeringDegrees : kWideSteeringDegrees;
    // 13. Drive.
    Drive(physics);
    // 14. The sample reached.
    ReachSample(*roads, physics);
    // ReachSample may have released the car; going on would enter it in a lane it has just left.
    if (!isActive) return false;
    RouteMapLane::Update(*this, *roads);
    // 15. Book-keeping.
    if (maxSpeed < constMaxSpeed) maxSpeed += 0.05f;
    // The distance covered since the last step; the next step compares it with `maxSpeed`.
    deltaDist = glm::length(transform().Position() - prevPosition);
    prevPosition = transform().Position();
    // Only a dynamic car gets here with a speed: 10 m/s gives 0.25 and 20 m/s gives 1. It sets how
    // briskly the car moves on once it turns kinematic.
    if (sqrMagnitude > 1.0f) stepMultiplier = sqrMagnitude / 400.0f;
    // Last, so the brake events follow the final brake of the step and not a value a later rule
    // replaced.
    UpdateEvents();
    return true;
}

// Tries a crossing first, then a bend, then open road. A kinematic car has a squared speed of 0,
// so the braking branches never apply to it and it only gets the slower pace.
void VehicleAIControl::ChooseSpeed(const OrvRoadManager& roads, bool physics) {
    if (roads.Point(point).isCrossing && lastCheckPointDistance < slowDownDistance) {
        if (sqrMagnitude > kBrakeAtCrossingSqr) brake = 1.0f;
        // With a `maxSpeed` of 0.9 this is 0.5. Above 5 m/s the full brake outweighs it in Drive,
        // so the car slows first and then rolls on at half throttle.
        speed = (maxSpeed + 0.1f) / 2.0f;
    } else if (std::abs(targetAngle) > kBendShare) {
        if (sqrMagnitude > kBrakeAtCrossingSqr) {
            speed = 0.0f;
            brake = handbrake = 1.0f;
        } else {
            speed = 0.3f;
        }
    } else {
        // A slow physics car pulls away at full throttle; otherwise the speed class itself is the
        // throttle.
        speed = sqrMagnitude < kFullThrottleSqr && physics ? 1.0f : maxSpeed;
    }
}

// Turns the front hit into brake, throttle and velocity cuts, harsher as the gap shrinks. The
// distances are fractions of `collisionDetectionDistance`, and later rules may tighten or replace
// what earlier ones set.
void VehicleAIControl::FrontReactions(bool physics) {
    const float d = frontHit.distance;
    const float c = collisionDetectionDistance;
    const float u2 = SquaredSpeed(frontHit.rigidbody);
    const float v2 = sqrMagnitude;
    VehicleAIControl* a = RouteMapRays::DriverOf(frontHit);
    if (!physics) {
        // The handbrake is what halts a kinematic car: Drive takes no step while it is set.
        if (a && a->areMeshesVisible && d < 0.5f * c) handbrake = 1.0f;
        return;
    }
    if (d < c / 10.0f) {
        speed = 0.0f;
        brake = handbrake = 1.0f;
    }
    if (wantsToChangeLine && !isChanging) {
        // The side check refused the change: keep behind.
        if (d < 1.5f * c && u2 < v2) {
            brake = handbrake = 1.0f;
            ScaleVelocity(0.8f);
            speed = 0.0f;
        }
        // Taking over the velocity of the slower car ahead stops the gap from closing while this
        // car waits for its chance.
        if (a && v2 > a->sqrMagnitude && frontHit.rigidbody && Dynamic()) {
            rigidbody->SetVelocity(frontHit.rigidbody->Velocity());
            speed = a->speed;
        }
    }
    if (isChanging) {
        if (turnLeft) steerOffset = -0.3f;
        if (turnRight) steerOffset = 0.3f;
    }
    // A traffic car marked as far away is ignored from here on.
    if ((a && !a->areMeshesVisible) || d >= 2.0f * c) return;
    if (frontHit.rigidbody) {
        if (v2 > u2) {
            brake = 1.0f;
            speed = 0.0f;
        }
        if (d < 1.5f * c) {
            // The margin brakes the car even behind a slightly faster one: at 5 m/s (25) it brakes
            // for anything slower than about 6.7 m/s (45).
            if (u2 < v2 + 20.0f) {
                speed = 0.0f;
                brake = handbrake = 1.0f;
                if (d < 0.5f * c) handbrake = 1.0f;
                if (d < 0.25f * c) ScaleVelocity(0.9f);
            }
            if (d < 2.0f && v2 > kNarrowSteeringSqr) {
                ScaleVelocity(0.8f);
                handbrake = 1.0f;
            }
        }
    } else {
        // A hit without a rigidbody has no speed to compare, so only the car's own speed and the
        // gap count.
        if (v2 > kFullThrottleSqr && !isChanging) {
            handbrake = 1.0f;
            ScaleVelocity(0.9f);
        }
        if (isChanging && d < c / 3.0f) handbrake = 1.0f;
        if (d < 1.5f) ScaleVelocity(0.1f);
    }
    if (!isChanging) {
        if (d < c / 3.0f) speed = 0.0f;
        // Brake and throttle complement each other: a speed of 0.9 leaves a brake of 0.1 and a net
        // throttle of 0.8, and 0.5 leaves none.
        brake = 1.0f - speed;
    }
}

// Steers away from a vehicle alongside and slows down when it is close or slower. A car already
// changing lanes away from it gets a rule of its own, which leaves the steering alone while the
// gap is wide.
void VehicleAIControl::SideReaction(bool rightSide, const RaycastHit& hit) {
    const float r = hit.distance;
    const float c = collisionDetectionDistance;
    // A side hit without a body (a barrier) counts as standing still.
    const float w2 = SquaredSpeed(hit.rigidbody);
    const float v2 = sqrMagnitude;
    // Negative steers left, so the offset points away from the side that was hit.
    const float sigma = rightSide ? -1.0f : 1.0f;
    const bool turningAway = rightSide ? turnLeft : turnRight;
    if (turningAway) {
        if (r >= 0.6f * c) return;
        steerOffset = 0.5f * sigma;
        if (r < 0.4f * c && v2 > kBrakeAtCrossingSqr) {
            brake = 1.0f;
            if (v2 > kNarrowSteeringSqr) handbrake = 1.0f;
        }
        if (r < c / 5.0f && v2 > kBrakeAtCrossingSqr) {
            brake = handbrake = 1.0f;
            ScaleVelocity(0.5f);
        }
        // Applies at any speed. Above 5 m/s the rule before it has already halved the velocity, so
        // a quarter is left.
        if (r < c / 7.0f) {
            brake = handbrake = 1.0f;
            ScaleVelocity(0.5f);
        }
        return;
    }
    // Even a distant hit within the ray's reach gives this mild offset; nearer ones are made
    // stronger below.
    steerOffset = 0.3f * sigma;
    if (r >= 0.6f * c) return;
    steerOffset = 0.5f * sigma;
    if (v2 - w2 > kFullThrottleSqr) handbrake = 1.0f;
    if (v2 > kNarrowSteeringSqr && w2 < v2) {
        handbrake = 1.0f;
        if (r < 0.5f * c) ScaleVelocity(0.9f);
    }
    // Close vehicles on the left get a gentler offset than those on the right, 0.3 against 0.5.
    if (!rightSide) steerOffset = 0.3f * sigma;
    brake = 1.0f - speed;
    if (r < c / 6.0f) {
        ScaleVelocity(0.85f);
        handbrake = 1.0f;
    } else if (w2 < v2 && r < 0.4f * c) {
        handbrake = 1.0f;
    }
}

// --- lane changes ------------------------------------------------------------------------

void VehicleAIControl::LaneChange(OrvRoadManager& roads, bool physics) {
    if (!physics) {
        // Away from the bus nobody changes lanes: a faster car behind a
        // slower one swaps speed classes with it.
        VehicleAIControl* a = RouteMapRays::DriverOf(frontHit);
        // `speed` is the wish of the last step. For example, a car wishing 0.85 behind one with a
        // `maxSpeed` of 0.65 takes over the 0.65 and hands its own class forward.
        if (a && a != this && a->areMeshesVisible && a->maxSpeed < speed) {
            const float theirMax = a->maxSpeed;
            const float theirClass = a->constMaxSpeed;
            a->maxSpeed = a->constMaxSpeed = constMaxSpeed;
            a->speed = speed;
            if (a->m_Car) a->m_Car->topSpeed = kTopSpeedPerClassKmh * theirClass * kKmhToMps;
            speed = maxSpeed = constMaxSpeed = theirMax;
            if (m_Car) m_Car->topSpeed = kTopSpeedPerClassKmh * theirMax * kKmhToMps;
        }
        // ReachSample allows changes again when the car next reaches a sample of a route.
        changeLine = canChangeLine = false;
        return;
    }
    // `isChanging` keeps MoveStep from entering here again until a blocked side or
    // StopChangingLines clears it.
    isChanging = wantsToChangeLine = true;
    const OrvRoadManager::NavigationPoint& here = roads.Point(point);
    if (!here.hasOtherLine) return;
    // The other lane is stored as a position, so its index has to be looked up and may not exist.
    const int lane = roads.FindPoint(here.otherLine);
    if (lane < 0) return;
    const RouteMapRays::Ahead ahead =
        RouteMapRays::CarAhead(transform(), collisionDetectionDistance);
    VehicleAIControl* b = ahead.driver;
    turnDirection = SideShare(transform().InverseTransformPoint(roads.Point(lane).position));
    const float s = SideShare(transform().InverseTransformPoint(here.position));
    // A car ahead that is at least as fast is not worth overtaking.
    if (ahead.hit && ahead.body && SquaredSpeed(ahead.body) >= sqrMagnitude) return;
    // The smaller share lies farther left: with the own point at 0.1 and the other lane at -0.2,
    // the change goes left.
    if (s > turnDirection) {
        // The other lane lies to the left.
        if (CheckSides(true)) {
            // `changeLine` stays set, so the next step tries again, while `wantsToChangeLine`
            // makes FrontReactions keep its distance in the meantime.
            isChanging = false;
            sideBlocked_ = true;
            return;
        }
        turnLeft = true;
        if (lights) lights->HandleOnTurnLeftStart();
        OnTurnLeftStart.Invoke();
        // With a car ahead the change waits for its gap in ChangeLine; on a free road it happens
        // at once.
        if (b) {
            StartRoutine("ChangeLine", ChangeLine(0.0f, true));
        } else {
            SwitchToLane(lane);
        }
        return;
    }
    if (b) {
        // A car ahead of us on our way right: it moves over instead.
        wantsToChangeLine = false;
        // That car's own step enters LaneChange through this flag.
        b->changeLineForSomeone = true;
        changeLine = canChangeLine = false;
        lastPoint = -1;
        return;
    }
    if (CheckSides(false)) {
        isChanging = false;
        sideBlocked_ = true;
        return;
    }
    turnRight = true;
    if (lights) lights->HandleOnTurnRightStart();
    OnTurnRightStart.Invoke();
    SwitchToLane(lane);
}

// Forgetting the last point makes the car drive straight across to the new lane's point. The
// signals stay on until StopChangingLines runs, at the first route sample reached after that.
void VehicleAIControl::SwitchToLane(int lane) {
    changeLine = canChangeLine = false;
    sideBlocked_ = false;
    point = lane;
    lastPoint = -1;
}

Routine VehicleAIControl::ChangeLine(float /*obstilsesSpeed*/, bool turningLeft) {
    co_await WaitForSeconds(kChangeLineWait);
    // Looks at the side again every frame; UpdateEvents inside the loop reports the blockage while
    // it lasts.
    while (CheckSides(turningLeft)) {
        sideBlocked_ = true;
        UpdateEvents();
        co_await NextFrame();
    }
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    // The car may have passed its point or been released while waiting, so the lane is looked up
    // anew from the current point.
    if (!roads || point < 0 || !roads->Point(point).hasOtherLine) co_return;
    const int lane = roads->FindPoint(roads->Point(point).otherLine);
    if (lane >= 0) SwitchToLane(lane);
}

Routine VehicleAIControl::StopChangingLines() {
    // Remembered before the flags are cleared, so OnTurnEnd fires only for a car that was
    // signalling.
    const bool signalling = turnLeft || turnRight;
    turnLeft = turnRight = isChanging = wantsToChangeLine = changeLineForSomeone = false;
    sideBlocked_ = false;
    if (lights) lights->HandleOnTurnEnd();
    if (signalling) OnTurnEnd.Invoke();
    UpdateEvents();
    co_return;
}

// Casts front, right and left in turn with a frame between them, so near the bus each result is
// renewed every third frame. It never ends by itself; Move and SetActive stop it.
Routine VehicleAIControl::CheckFront() {
    isCheckingFront = true;
    const float c = collisionDetectionDistance;
    while (true) {
        // The ray reaches twice as far as the driver reacts: with a distance of 5 m, a vehicle
        // within 20 m prompts overtaking, but only one nearer than 10 m sets `fHit`.
        const bool hit = RouteMapRays::CastFront(transform(), 4.0f * c, frontHit);
        const bool vehicle = hit && RouteMapRays::IsVehicle(frontHit);
        if (vehicle && !isChanging && canChangeLine) changeLine = true;
        fHit = vehicle && frontHit.distance < 2.0f * c;
        co_await NextFrame();
        // Outside the physics range only the front is watched, and old side hits are cleared
        // because they would halt a kinematic car.
        if (!isVisible) {
            lHit = rHit = false;
            co_await NextFrame();
            continue;
        }
        rHit = RouteMapRays::CastSide(transform(), true, c, rightHit) &&
               RouteMapRays::IsVehicle(rightHit);
        co_await NextFrame();
        lHit = RouteMapRays::CastSide(transform(), false, c, leftHit) &&
               RouteMapRays::IsVehicle(leftHit);
        co_await NextFrame();
    }
}

// True means the change has to wait.
bool VehicleAIControl::CheckSides(bool turningLeft) const {
    if (RouteMapRays::SideBlocked(transform(), turningLeft)) return true;
    // The bus close behind: never cut in front of it.
    if (!player) return false;
    // Negative z is behind the car. A bus 30 m behind blocks a change to either side; one 60 m
    // behind, or one ahead, does not.
    const glm::vec3 bus = transform().InverseTransformPoint(player->Position());
    return glm::length(player->Position() - transform().Position()) < 50.0f && bus.z < 0.0f;
}

// --- driving -------------------------------------------------------------------------------

void VehicleAIControl::Drive(bool physics) {
    if (physics) {
        // The controller reverses on a negative throttle: braking is the foot brake's.
        if (m_Car)
            m_Car->Move(steer + steerOffset, std::max(0.0f, speed - brake), brake, handbrake);
        return;
    }
    // Not null here, as MoveStep has already returned when there is no manager.
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    // It faces along its lane, towards the sample it moves to (facing the
    // point itself, a car turning through a node would stand across it).
    const glm::vec3 here = transform().Position();
    const glm::vec3 toSample(pos.x - here.x, 0.0f, pos.z - here.z);
    const glm::vec3 facing =
        glm::dot(toSample, toSample) > kFacingSampleMetres * kFacingSampleMetres
            ? pos
            : roads->Point(point).position;
    transform().SetRotation(LookFlat(here, facing, transform().Rotation()));
    // The handbrake or a vehicle on either side stops a kinematic car completely, while the foot
    // brake only shortens its step.
    if (handbrake == 0.0f && !lHit && !rHit) {
        // A speed of 0.75 over 0.02 s makes 0.3 m, or 15 m/s, once the multiplier has reached 1.
        step = std::clamp(speed - brake, 0.0f, 1.0f) * deltaTime * kKinematicMetresPerSecond *
               stepMultiplier;
        // Grows by 0.01 a step, so a car that turned kinematic while slow gathers pace gradually.
        stepMultiplier = std::min(stepMultiplier + 0.01f, 1.0f);
        // Moved, not driven: it keeps its distance to the car ahead itself.
        step = RouteMapLane::AllowedStep(*this, *roads, step, deltaTime);
        kinematicMps = deltaTime > 0.0f ? step / deltaTime : 0.0f;
        transform().SetPosition(RoadMath::MoveTowards(transform().Position(), pos, step));
        // A far step covers many samples, so the index moves on by one sample per whole metre:
        // 18.7 m advances it by 18.
        if (deltaTime > 1.0f && lastPoint >= 0) {
            const int route = RouteToPoint(*roads);
            if (route >= 0) {
                const OrvRoadManager::CurveSamples samples = roads->Samples(roads->Route(route));
                const int last = static_cast<int>(samples.size()) - 1;
                currentIndex = std::min(currentIndex + static_cast<int>(step), last);
                // A route without samples gives an index of -1, and the aim then stays as it was.
                if (currentIndex >= 0) pos = samples[static_cast<std::size_t>(currentIndex)];
            }
        }
    } else {
        step = 0.0f;
        kinematicMps = 0.0f;
    }
}

// Once the sample is reached, moves on to a later one or, at the end of the route, to the next
// point. Until then it changes nothing.
void VehicleAIControl::ReachSample(OrvRoadManager& roads, bool /*physics*/) {
    const glm::vec3 local = transform().InverseTransformPoint(pos);
    // A sample passed close by counts as reached, so a car pushed off its
    // lane's line never turns back for it.
    const bool passed = local.z < 0.0f && checkPointDistance < kPassedSampleMetres;
    if (checkPointDistance >= checkpointMaxDistance && !passed) return;
    const bool routed = lastPoint >= 0 && roads.Point(lastPoint).routeCount > 0;
    if (!routed) {
        // The joining point is reached and becomes the start of the route. If no next point is
        // found, FindPoint looks for one in the following step.
        previousRoute = laneRoute;
        lastPoint = point;
        point = roads.GetNextHighwayPoint(point);
        currentIndex = 0;
        return;
    }
    const int route = RouteToPoint(roads);
    if (route < 0) return;
    canChangeLine = true;
    if (isChanging || turnLeft || turnRight || changeLineForSomeone)
        StartRoutine("StopChangingLines", StopChangingLines());
    const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(route));
    points.assign(samples.begin(), samples.end());
    const int count = static_cast<int>(samples.size());
    if (currentIndex + moveUpdate < count) {
        if (areMeshesVisible) {
            // The last sample is never jumped over: with 40 samples, index 37 goes to 39, and only
            // the call after that moves on to the next point.
            const int stride = sqrMagnitude > kFastSamplesSqr ? 10 : 2;
            currentIndex = std::min(currentIndex + stride * moveUpdate, count - 1);
        }
        return;
    }
    int next = roads.GetNextHighwayPoint(point);
    // The point just reached is left out of the search, as it would otherwise be the nearest one.
    const int reached[] = {point};
    if (next < 0) next = roads.GetNearestPoint(transform(), reached);
    if (next < 0) {
        ReleaseToPool();
        return;
    }
    previousRoute = route;
    lastPoint = point;
    point = next;
    currentIndex = 0;
}

// Fires an event only when a state differs from the one last reported, so it can be called as
// often as needed.
void VehicleAIControl::UpdateEvents() {
    const bool braking = brake > 0.0f;
    if (braking != braking_) {
        braking_ = braking;
        if (braking) {
            OnBrakeStart.Invoke();
        } else {
            OnBrakeEnd.Invoke();
        }
    }
    // A blocked side matters only while a change is still wanted; dropping the wish ends the
    // report as well.
    const bool blocked = sideBlocked_ && (changeLine || wantsToChangeLine || isChanging);
    if (blocked != reportedBlocked_) {
        reportedBlocked_ = blocked;
        if (blocked) {
            OnTurnCollisionStart.Invoke();
        } else {
            OnTurnCollisionEnd.Invoke();
        }
    }
}
