/*
 * Drives a traffic car along the road manager's routes: through its car controller and rigidbody
 * near the bus, by moving its transform elsewhere. AiControl settles which of the two applies and
 * steps the aim of a car near the bus; AdjustSteeringValues turns the aim and the traffic limits
 * into `steer` and `speed`, a share of top speed; SteerTransforms applies both over one fixed
 * step. These share the place on the route: `lastPoint` to `point` along `orvNext`, aiming at
 * sample `currentIndex`. The way after it, `tmp` and `nextRoute`, has to be planned before MoveOn
 * takes it. Lane, crossing and scheduler hold the car while it drives, and both Deactivate and
 * OnDestroy withdraw it from them.
 */
#include "roads/VehicleAIControlHigh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Rotations.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/SoundController.h"
#include "roads/AiControlManager.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/detail/BusAhead.h"
#include "roads/detail/CarFootprint.h"
#include "roads/detail/CrossingAdmission.h"
#include "roads/detail/DriverLimits.h"
#include "roads/detail/DriverRays.h"
#include "roads/detail/FollowingLaw.h"
#include "roads/detail/LaneRules.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/TrafficHooks.h"
#include "roads/detail/TrafficLanes.h"

namespace {

namespace FollowingLaw = TrafficDetail::FollowingLaw;
namespace Admission = TrafficDetail::CrossingAdmission;

/// Samples skipped per reached aim on open road and near crossings (physics mode).
constexpr int kLongStride = 12;
constexpr int kShortStride = 4;
/// A reached aim this far off the heading has been passed, degrees.
constexpr float kPassedAimDegrees = 90.0f;
// Multiplies `checkpointMaxDistance`: only an aim within one and a half times the normal reach can
// count as passed, so a distant aim behind the car is still driven to.
constexpr float kPassedAimReach = 1.5f;
/// Steering below this needs no side check.
constexpr float kSideCheckSteer = 0.05f;
/// How fast the ray length follows the speed: share of top speed per second.
constexpr float kRaySpeedFollowRate = 0.2f;
/// Speed easing: shares of top speed per second when slowing and when speeding up.
constexpr float kBrakeRate = 1.5f;
// With a top speed of 20 m/s the car may gain 10 m/s each second, and at the brake rate above lose
// 30.
constexpr float kAccelerationRate = 0.5f;
/// Physics driving: speed differences below this leave the pedals alone, and
/// this much speed to lose or gain takes the full brake or throttle, m/s;
/// the least pedal used; standing slower than this the handbrake holds.
constexpr float kPedalSlackMps = 0.3f;
constexpr float kFullBrakeMps = 3.0f;
constexpr float kFullThrottleMps = 2.0f;
constexpr float kLeastBrake = 0.2f;
constexpr float kLeastThrottle = 0.2f;
constexpr float kHoldMps = 0.5f;
/// Physics driving steers at a point this far ahead on the lane, metres, or
/// this many seconds at the car's speed when farther.
constexpr float kSteerAheadMetres = 4.0f;
// The time takes over from the 4 m above about 6.7 m/s; at 10 m/s the point lies 6 m ahead.
constexpr float kSteerAheadSeconds = 0.6f;
/// Backing away from a turning bus, physics cars use this share of throttle.
constexpr float kBackOffThrottle = 0.5f;
/// Wanted speeds below this are a stop, m/s.
constexpr float kCrawlMps = 0.2f;
/// Entering physics range, a car keeps this share of its wanted speed.
constexpr float kPhysicsEntrySpeedShare = 0.5f;

// Height is left out, so a slope or a difference between the car's origin and the road samples
// does not count as distance.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec3 Flat(const glm::vec3& v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

// Lands exactly on `to` once it is within `maxDelta`, so repeated steps settle there instead of
// swinging around it.
float MoveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

/// Whether every AI way from `point` ends within two points.
bool LeadsToDeadEnd(const OrvRoadManager& roads, int point) {
    // A route counts only when it is open to AI and has an end point, so a point whose routes all
    // lack one is treated as an end.
    const auto goesOn = [&roads](int p) {
        for (const OrvRoadManager::NavigationRoute& route : roads.Next(p)) {
            if (route.isAIEnabled && route.toPoint >= 0) return true;
        }
        return false;
    };
    // For a chain A to B to C with nothing after C, B leads to a dead end because C does not go
    // on, while A does not because B still reaches C. A point without AI routes gives true.
    for (const OrvRoadManager::NavigationRoute& route : roads.Next(point)) {
        if (route.isAIEnabled && route.toPoint >= 0 && goesOn(route.toPoint)) return false;
    }
    return true;
}

// Null while there is no scheduler, so callers have to test the result before using the lanes.
TrafficDetail::TrafficLanes* LanesOf(const OrvRoadManager& roads) {
    AiControlManager* scheduler = AiControlManager::GetInstance();
    return scheduler ? &scheduler->Lanes(roads) : nullptr;
}

}  // namespace

// --- activation ---------------------------------------------------------------

bool VehicleAIControlHigh::LookUpParts() {
    // `m_Car` doubles as the mark that the lookup is done. Without a controller the method fails
    // and is tried afresh on the next call; the rigidbody and the sound may be absent, so they are
    // tested where they are used.
    if (m_Car) return true;
    m_Car = GetComponent<AiCarController>();
    if (!m_Car) return false;
    rigidbody = GetComponent<Rigidbody>();
    audioSource = GetComponent<SoundController>();
    pitchDiff = highestEngiePitch - lowestEngiePitch;
    if (audioSource) {
        volumeStartLevel = audioSource->engineFullVolume;
        audioSource->SetEnabled(false);
    }
    MeasureFootprint();
    // The side rays look for the bus layer alone, and only if the car's own detection mask
    // includes it; otherwise the mask is empty.
    const int player = Layers::NameToLayer("Player");
    busMask_ = player >= 0 && collisionDetectionMask.Contains(player) ? LayerMask::Of(player)
                                                                      : LayerMask::Nothing();
    return true;
}

void VehicleAIControlHigh::MeasureFootprint() {
    const std::optional<TrafficDetail::CarFootprint> footprint =
        TrafficDetail::CarFootprint::Of(*gameObject());
    // Without a measurable footprint the sizes the car already has stay in force.
    if (!footprint) return;
    halfWidth = footprint->halfWidth;
    halfLength = footprint->halfLength;
    footprintOffset = footprint->offset;
}

void VehicleAIControlHigh::SetActive(bool active) {
    // An unchanged state returns early, so the car is not entered or withdrawn twice.
    if (active == mIsActive) return;
    if (!LookUpParts()) return;
    if (active) {
        if (!Activate()) return;
    } else {
        Deactivate();
    }
    // Takes the state that Activate or Deactivate has set, not the argument. A failed activation
    // has returned before this, leaving the object as it was.
    gameObject()->SetActive(mIsActive);
}

void VehicleAIControlHigh::Deactivate() {
    // Crossing and lane are left first, while the car still has its point and route; the indices
    // are cleared afterwards. `m_Car` is used unchecked below because SetActive calls this only
    // after LookUpParts has succeeded.
    if (OrvRoadManager* roads = OrvRoadManager::GetInstance()) LeaveCrossing(*roads);
    LeaveLane();
    isWaiting = false;
    point = -1;
    lastPoint = -1;
    orvNext = -1;
    tmp = -1;
    nextRoute = -1;
    if (rigidbody) rigidbody->SetKinematic(true);
    m_Car->SetWheelCollidersEnabled(false);
    SetWheelPhysics(false);
    inPlayerRange = false;
    if (AiControlManager* scheduler = AiControlManager::GetInstance())
        scheduler->LogOutVehicleAi(*this);
    mIsActive = false;
}

bool VehicleAIControlHigh::Activate() {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    // Without a road manager or a nearby point the activation stops here, before wheels, body or
    // scheduler are touched.
    point = roads ? roads->GetNearestPoint(transform()) : -1;
    currentIndex = 0;
    if (point < 0) return false;
    lastPoint = -1;
    orvNext = -1;
    mCurrentSpeed = 0.0f;
    raycastSpeed = 0.0f;
    speed = 0.0f;
    // Both CheckWaypoints and FollowCurve wait for this flag at the end of a route, so a fresh car
    // must start with it set.
    mayPassEnd = true;
    m_Car->SetWheelCollidersEnabled(true);
    SetWheelPhysics(true);
    if (rigidbody) {
        rigidbody->SetKinematic(false);
        rigidbody->SetVelocity(glm::vec3(0.0f));
        rigidbody->SetAngularDrag(0.0f);
        rigidbody->SetAngularVelocity(glm::vec3(0.0f));
    }
    // The body is dynamic at this moment although the car is marked out of range; the next
    // CheckPhysics compares the two and settles the mode.
    inPlayerRange = false;
    if (AiControlManager* scheduler = AiControlManager::GetInstance())
        scheduler->LogVehicleAi(*this);
    mIsActive = true;
    JoinLane(*roads);
    return true;
}

void VehicleAIControlHigh::JoinLane(const OrvRoadManager& roads) {
    // The car stands on one of the routes into its point: the one whose
    // curve passes nearest, followed from the sample level with the car.
    const TrafficDetail::TrafficLanes* lanes = LanesOf(roads);
    if (!lanes) return;
    const glm::vec3 here = transform().Position();
    const glm::vec3 forward = Flat(transform().Forward());
    // Starting value and cut-off in one: a curve farther away than this is not joined. With a
    // reach of 3 m and a half width of 0.9 m the limit is 6.9 m.
    float best = 2.0f * checkpointMaxDistance + halfWidth;
    for (const int route : lanes->Geometry().RoutesInto(point)) {
        const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(route));
        // Written as `i + 1 < size` because the size is unsigned: an empty curve would wrap around
        // with `size - 1`.
        for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
            const float d =
                RoadMath::DistanceToSegment(Flat(here), Flat(samples[i]), Flat(samples[i + 1]));
            // Segments running against the car's heading are refused even when nearest, so it does
            // not join an oncoming route.
            if (d >= best || glm::dot(Flat(samples[i + 1] - samples[i]), forward) <= 0.0f) continue;
            best = d;
            lastPoint = lanes->Geometry().Info(route).from;
            orvNext = route;
            // The aim is the far end of the nearest segment: level with the segment from sample 3
            // to 4, the car heads for 4 and does not turn back to 3.
            currentIndex = static_cast<int>(i) + 1;
        }
    }
    // With no fitting curve `lastPoint` stays -1, and the car drives directly to `point` before it
    // gets a route.
    if (orvNext < 0) return;
    EnterLane();
    PlanNext(*OrvRoadManager::GetInstance());
}

void VehicleAIControlHigh::ReleaseToPool() {
    // Deactivating first takes the car off its lane, crossing and scheduler before the pool gets
    // the object. `point` is -1 afterwards, so callers must not go on following the route.
    SetActive(false);
    if (OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance()) pool->SetItem(gameObject());
}

void VehicleAIControlHigh::OnDestroy() {
    // Lanes, crossing and scheduler were each given a reference to this car, so it is withdrawn
    // from them before it is gone. After a Deactivate the first two calls find nothing left to do.
    if (OrvRoadManager* roads = OrvRoadManager::GetInstance()) LeaveCrossing(*roads);
    LeaveLane();
    if (AiControlManager* scheduler = AiControlManager::GetInstance())
        scheduler->LogOutVehicleAi(*this);
}

float VehicleAIControlHigh::TopSpeed() const {
    return m_Car ? m_Car->topSpeed : 0.0f;
}

float VehicleAIControlHigh::SpeedMps() const {
    // In physics the body's real horizontal speed counts; otherwise the eased `mCurrentSpeed`,
    // which is also what FollowCurve moves by.
    if (inPlayerRange && rigidbody) return glm::length(Flat(rigidbody->Velocity()));
    return mCurrentSpeed;
}

// --- lanes ------------------------------------------------------------------------

void VehicleAIControlHigh::EnterLane() {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    TrafficDetail::TrafficLanes* lanes = roads ? LanesOf(*roads) : nullptr;
    if (!lanes) return;
    if (laneGeneration == lanes->Generation() && laneRoute == orvNext) return;
    // An entry is withdrawn only under the generation it was made in. Going from route 7 to 9
    // within one generation leaves 7 and enters 9; after a new generation only 9 is entered.
    if (laneGeneration == lanes->Generation()) lanes->Leave(laneRoute, *this);
    laneRoute = orvNext;
    laneGeneration = lanes->Generation();
    lanes->Enter(laneRoute, *this);
    MeasureLane(*roads);
}

void VehicleAIControlHigh::LeaveLane() {
    // Safe to repeat: `laneRoute` is -1 after the first call. The local fields are reset below
    // even if the lanes are gone or of another generation.
    if (laneRoute < 0) return;
    if (const OrvRoadManager* roads = OrvRoadManager::GetInstance()) {
        if (TrafficDetail::TrafficLanes* lanes = LanesOf(*roads);
            lanes && laneGeneration == lanes->Generation())
            lanes->Leave(laneRoute, *this);
    }
    laneRoute = -1;
    laneGeneration = -1;
    laneMetres_ = 0.0f;
}

void VehicleAIControlHigh::MeasureLane(const OrvRoadManager& roads) {
    // Set before the checks, so each early return leaves 0 and no position from an earlier lane.
    laneMetres_ = 0.0f;
    if (laneRoute < 0 || laneRoute >= roads.RouteCount()) return;
    const AiControlManager* scheduler = AiControlManager::GetInstance();
    if (!scheduler || !scheduler->HasLanes()) return;
    const TrafficDetail::LaneGeometry& geometry = scheduler->LanesGeometry();
    const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(laneRoute));
    if (samples.empty()) return;
    const int aim = std::clamp(currentIndex, 0, static_cast<int>(samples.size()) - 1);
    const glm::vec3 centre = transform().Position() + Flat(transform().Forward()) * footprintOffset;
    const float toAim = HorizontalDistance(centre, samples[static_cast<std::size_t>(aim)]);
    // The lane's length up to the aimed sample, less the straight distance still to go: an aim 40
    // m along the lane and 6 m from the car's centre gives 34 m. Near the start the result is held
    // at 0.
    laneMetres_ = std::max(0.0f, geometry.ArcAt(laneRoute, aim) - toAim);
}

int VehicleAIControlHigh::CrossingRoute() const {
    // The stored crossing route counts only while the car is registered at a crossing.
    return mCurrentCrossing >= 0 ? mCrossingRoute : -1;
}

void VehicleAIControlHigh::LeaveCrossing(OrvRoadManager& roads) {
    // The index is checked against the present list, and both fields are cleared even when it no
    // longer fits.
    if (mCurrentCrossing >= 0 && mCurrentCrossing < static_cast<int>(roads.crossings.size()))
        roads.crossings[static_cast<std::size_t>(mCurrentCrossing)].RemoveVehicle(*this);
    mCurrentCrossing = -1;
    mCrossingRoute = -1;
}

// --- physics or kinematic -------------------------------------------------------

void VehicleAIControlHigh::CheckPhysics() {
    const TrafficDetail::BusView bus = TrafficDetail::CurrentBus();
    busTrans = bus.transform;
    busRig = bus.body;
    // Without a bus every car is away from it, so kinematic.
    inPlayerRange = bus.transform && HorizontalDistance(transform().Position(), bus.Position()) <
                                         physicsActivationDistance;
    // Range and kinematic state should be opposites, so equal values mean that the mode has to
    // change. Switching only then keeps SetPhysicsMode from resetting the velocity on every call.
    if (rigidbody && inPlayerRange == rigidbody->IsKinematic()) SetPhysicsMode(inPlayerRange);
}

void VehicleAIControlHigh::SetPhysicsMode(bool physics) {
    // Requires `rigidbody`; `m_Car` is then present too, since LookUpParts finds it first. The
    // entry velocity is set after the body has become dynamic: with a top speed of 20 m/s and
    // `speed` 0.8 the car enters at 8 m/s.
    rigidbody->SetKinematic(!physics);
    m_Car->SetWheelCollidersEnabled(physics);
    SetWheelPhysics(physics);
    if (physics) {
        rigidbody->SetVelocity(transform().Forward() * kPhysicsEntrySpeedShare * TopSpeed() *
                               speed);
    }
}

void VehicleAIControlHigh::SetWheelPhysics(bool on) {
    // A kinematic car is moved directly: its wheels and engine rest.
    if (CarDynamics* dynamics = GetComponent<CarDynamics>()) dynamics->SetEnabled(on);
}

// --- following the route ----------------------------------------------------------

void VehicleAIControlHigh::AiControl() {
    // The range comes first because CheckWaypoints decides by `inPlayerRange` whether it steps the
    // aim at all.
    CheckPhysics();
    CheckWaypoints();
}

void VehicleAIControlHigh::FindRoute(const OrvRoadManager& roads) {
    // Looks the route up from the two points by comparing end positions; if several match, the
    // last one counts. -1 means that no route joins them, and `point` must be a valid index.
    orvNext = -1;
    if (lastPoint < 0) return;
    const glm::vec3& to = roads.Point(point).position;
    for (const OrvRoadManager::NavigationRoute& route : roads.Next(lastPoint)) {
        if (RoadMath::SamePosition(route.to, to)) orvNext = roads.RouteIndex(route);
    }
}

glm::vec3 VehicleAIControlHigh::AimPoint() const {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    return roads ? AimPoint(*roads) : transform().Position();
}

glm::vec3 VehicleAIControlHigh::AimPoint(const OrvRoadManager& roads) const {
    // Falls back in steps: without a valid point the car's own position, so there is nowhere to
    // go; without a route or samples the point itself; past the last sample, that last sample.
    if (point < 0 || point >= roads.PointCount()) return transform().Position();
    if (lastPoint < 0 || orvNext < 0) return roads.Point(point).position;
    const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(orvNext));
    if (samples.empty()) return roads.Point(point).position;
    return currentIndex < static_cast<int>(samples.size())
               ? samples[static_cast<std::size_t>(currentIndex)]
               : samples.back();
}

int VehicleAIControlHigh::ChooseStraightOrNot(const OrvRoadManager& roads) const {
    // Straight on with the set share, else one of the turns at random.
    const TrafficDetail::TrafficLanes* lanes = LanesOf(roads);
    if (!lanes) return -1;
    const TrafficDetail::LaneGeometry& geometry = lanes->Geometry();
    int straight = -1;
    std::vector<int> turns;
    for (const int r : geometry.RoutesFrom(point)) {
        if (!roads.Route(r).isAIEnabled || geometry.Info(r).to < 0) continue;
        if (geometry.Info(r).turn == TrafficDetail::LaneGeometry::Turn::Straight) {
            if (straight < 0) straight = geometry.Info(r).to;
        } else {
            turns.push_back(geometry.Info(r).to);
        }
    }
    // Needs both a way straight on and a turn to have a choice; -1 hands the decision back to
    // PlanNext. With a share of 0.7, a draw of 0.65 goes straight on and 0.8 takes one of the
    // turns.
    if (straight < 0 || turns.empty()) return -1;
    if (Random::Value() < straightOnShare) return straight;
    return turns[static_cast<std::size_t>(Random::Range(0, static_cast<int>(turns.size())))];
}

void VehicleAIControlHigh::PlanNext(OrvRoadManager& roads) {
    // The way after this route is chosen now, so the other cars know it.
    const OrvRoadManager::NavigationPoint& here = roads.Point(point);
    // A negative share switches this choice off, and it applies only at the entry points of a
    // crossing; elsewhere the road manager picks the next point.
    const int chosen = straightOnShare >= 0.0f && here.isCrossing &&
                               here.navigationType == OrvRoadManager::NodeType::IN
                           ? ChooseStraightOrNot(roads)
                           : -1;
    tmp = chosen >= 0       ? chosen
          : here.isCrossing ? roads.GetNextCrossingPoint(point, &transform())
                            : roads.GetNextStreetPoint(point);
    // A choice that soon ends is replaced by the first AI way that goes on. If there is none, the
    // original choice stands.
    if (avoidDeadEnds && tmp >= 0 && LeadsToDeadEnd(roads, tmp)) {
        for (const OrvRoadManager::NavigationRoute& route : roads.Next(point)) {
            if (!route.isAIEnabled || route.toPoint < 0 || LeadsToDeadEnd(roads, route.toPoint))
                continue;
            tmp = route.toPoint;
            break;
        }
    }
    // `tmp` and `nextRoute` describe the same step and are set together. Without a next point the
    // route stays -1, and MoveOn will release the car.
    nextRoute = -1;
    if (tmp < 0) return;
    const glm::vec3& to = roads.Point(tmp).position;
    for (const OrvRoadManager::NavigationRoute& route : roads.Next(point)) {
        if (RoadMath::SamePosition(route.to, to)) nextRoute = roads.RouteIndex(route);
    }
}

void VehicleAIControlHigh::KeepLaneUnlessClear(OrvRoadManager& roads) {
    const TrafficDetail::TrafficLanes* lanes = LanesOf(roads);
    if (!lanes || nextRoute < 0) return;
    const TrafficDetail::LaneGeometry::RouteInfo& way = lanes->Geometry().Info(nextRoute);
    if (!way.lineChange || way.keepLane < 0) return;
    // The lane change stays planned only while it is clear. Otherwise route and point are both
    // switched to the way that keeps the lane, because MoveOn takes `tmp` as the new point.
    if (TrafficDetail::LaneChangeClear(*this, nextRoute, *lanes)) return;
    nextRoute = way.keepLane;
    tmp = lanes->Geometry().Info(nextRoute).to;
}

void VehicleAIControlHigh::MoveOn(OrvRoadManager& roads) {
    if (tmp < 0 || tmp >= roads.PointCount()) {
        // The road ends here: back into the pool.
        ReleaseToPool();
        return;
    }
    if (roads.Point(point).navigationType == OrvRoadManager::NodeType::OUT)
        KeepLaneUnlessClear(roads);
    // The order matters: the old point becomes `lastPoint` before it is overwritten, FindRoute
    // needs both points, EnterLane needs the route it finds, and PlanNext plans from the new
    // point.
    lastPoint = point;
    point = tmp;
    currentIndex = 0;
    FindRoute(roads);
    EnterLane();
    PlanNext(roads);
}

void VehicleAIControlHigh::CheckWaypoints() {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads || point < 0 || point >= roads->PointCount()) return;
    // An index beyond the present points is dropped, and the car then heads directly for `point`
    // instead of being released below.
    if (lastPoint >= roads->PointCount()) lastPoint = -1;
    FindRoute(*roads);
    if (lastPoint >= 0 && orvNext < 0) {
        // The way from the last point is gone: nothing to follow.
        ReleaseToPool();
        return;
    }
    if (lastPoint >= 0 && (laneRoute != orvNext || !LanesOf(*roads) ||
                           laneGeneration != LanesOf(*roads)->Generation()))
        EnterLane();
    // Away from the bus the car follows its curve every step (FollowCurve).
    if (!inPlayerRange && lastPoint >= 0) return;
    pos = AimPoint();
    const glm::vec3 toAim = Flat(pos - transform().Position());
    checkPointDistance = glm::length(toAim);
    // An aim slightly missed and now behind the car counts as reached, or the car would try to
    // turn back to it. With a reach of 2 m, an aim 2.6 m away and more than 90 degrees off the
    // heading is passed.
    const bool passed =
        checkPointDistance < checkpointMaxDistance * kPassedAimReach &&
        RoadMath::AngleDegrees(Flat(transform().Forward()), toAim) > kPassedAimDegrees;
    if (checkPointDistance >= checkpointMaxDistance && !passed) return;

    const OrvRoadManager::NavigationPoint& p = roads->Point(point);
    // Still on the way to its first point, the car has no route and moves on only at green.
    // PlanNext runs first because nothing has been planned from this point yet.
    if (lastPoint < 0) {
        if (p.lightColor == OrvRoadManager::RoadLightColor::GREEN) {
            PlanNext(*roads);
            MoveOn(*roads);
        }
        return;
    }
    const int sampleCount = static_cast<int>(roads->Samples(roads->Route(orvNext)).size());
    if (currentIndex + 1 < sampleCount) {
        // Capped at the last sample so that the end of the route is not skipped: with 30 samples,
        // index 20 plus 12 becomes 29. Only when that sample is reached does the car move on.
        currentIndex =
            std::min(sampleCount - 1,
                     currentIndex + (speed > 0.5f && !p.isCrossing ? kLongStride : kShortStride));
        return;
    }
    if (mayPassEnd) MoveOn(*roads);
}

void VehicleAIControlHigh::FollowCurve(OrvRoadManager& roads, float metres) {
    // Kinematic motion: along the route's samples, on to the next route when
    // the last decision allows it.
    if (point < 0 || point >= roads.PointCount()) return;
    Transform& t = transform();
    glm::vec3 at = t.Position();
    const glm::vec3 start = at;
    // One step may cover several samples and routes. The guard ends it after 64 rounds, dropping
    // the metres left, should samples lie on one another; the activity test ends it when MoveOn
    // has released the car.
    for (int guard = 0; guard < 64 && metres > 0.0f && mIsActive; ++guard) {
        pos = AimPoint(roads);
        const glm::vec3 target(pos.x, yPosition, pos.z);
        const float distance = HorizontalDistance(at, target);
        // With 3 m to go and samples 1 m and 2.5 m ahead, the car reaches both and spends the last
        // 0.5 m towards the third.
        if (distance > metres) {
            at = RoadMath::MoveTowards(at, target, metres);
            break;
        }
        at = target;
        metres -= distance;
        if (lastPoint < 0) {
            if (!mayPassEnd) break;
            PlanNext(roads);
            MoveOn(roads);
            continue;
        }
        const int sampleCount = static_cast<int>(roads.Samples(roads.Route(orvNext)).size());
        if (currentIndex + 1 < sampleCount) {
            ++currentIndex;
            continue;
        }
        if (!mayPassEnd) break;
        MoveOn(roads);
    }
    // A released car already belongs to the pool, so its transform is left alone.
    if (!mIsActive) return;
    lookDir = Flat(at - start);
    targetPos = at;
    // Too short a move gives no usable direction, so the car then keeps its heading and only its
    // position is set.
    if (glm::length(lookDir) > 1e-4f) {
        t.SetPositionAndRotation(at, Rotations::LookRotation(lookDir));
    } else if (at != start) {
        t.SetPosition(at);
    }
}

// --- the decision ---------------------------------------------------------------------

void VehicleAIControlHigh::AdjustSteeringValues(float deltaTime) {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads || !mIsActive) return;
    // A car whose point is no longer valid starts over from the nearest one, without a route, as
    // after an activation.
    if (point < 0 || point >= roads->PointCount()) {
        point = roads->GetNearestPoint(transform());
        lastPoint = -1;
        orvNext = -1;
        currentIndex = 0;
        if (point < 0) return;
    }
    // The results of the previous decision are cleared, so that a reason to wait does not outlast
    // its cause.
    isWaiting = false;
    isLightRed = false;
    vehToWait = nullptr;
    holdReason = "";
    target = pos = AimPoint();
    targetTurnVector = transform().InverseTransformPoint(target);
    const float turnLength = glm::length(targetTurnVector);
    // The sideways share of the direction to the aim: a target 3 m to the right and 4 m ahead
    // gives 0.6. An aim at the car's own position gives 0 and avoids a division by zero.
    steer = targetAngle = turnLength > 0.0f ? targetTurnVector.x / turnLength : 0.0f;

    lastCheckPointDistance =
        RoadMath::Distance(transform().Position(), roads->Point(point).position);
    const float absSteer = std::abs(steer);
    mRaycastAngle = minRaycastAngle + (maxRaycastAngle - minRaycastAngle) * absSteer;
    mRaycastOffset = maxRaycastOffset * steer;
    const float top = TopSpeed();
    // The share follows the real speed slowly, by at most 0.2 a second, so the ray length takes 5
    // s to grow from standing to top speed.
    raycastSpeed = MoveTowards(raycastSpeed, top > 0.0f ? mCurrentSpeed / top : 0.0f,
                               deltaTime * kRaySpeedFollowRate);
    // Runs from `breakDistance` at rest to `slowDownDistance` at top speed: with 4 m and 20 m, a
    // share of 0.5 gives 12 m.
    mRaycastDistance = breakDistance + (slowDownDistance - breakDistance) * raycastSpeed;
    collisionDetectionDistance = mRaycastDistance;

    using TrafficDetail::DriverLimits;
    DriverLimits::CheckBoxLeft(*this, *roads);
    // The limit starts at top speed and is handed from rule to rule, each receiving the result of
    // the one before it.
    float limit = top;
    limit = DriverLimits::InCrossing(*this, *roads, limit);
    limit = DriverLimits::ForLeader(*this, limit);
    limit = DriverLimits::ForCrossroad(*this, *roads, limit);
    limit = DriverLimits::ForBus(*this, limit);
    // A crawl short of where the car must stop is a stop.
    if (limit < kCrawlMps) limit = 0.0f;
    // From m/s to a share of top speed: a limit of 6 at a top speed of 15 gives 0.4. A car without
    // a top speed stays at 0.
    speed = top > 0.0f ? std::clamp(limit / top, 0.0f, 1.0f) : 0.0f;
    DriverLimits::BackOffFromBus(*this, *roads);
    if (absSteer > kSideCheckSteer) {
        if (!SideRaysHit()) lHit = rHit = false;
    }
}

bool VehicleAIControlHigh::SideRaysHit() {
    // The sign tells the side: negative is left, positive right, 0 no hit. A hit zeroes `steer`
    // but leaves `targetAngle`, which still holds the direction to the aim.
    const int side = TrafficDetail::CastSideRays(transform(), laneChangeRaycastPoints, busMask_);
    if (side == 0) return false;
    steer = 0.0f;
    (side < 0 ? lHit : rHit) = true;
    return true;
}

// --- driving ------------------------------------------------------------------------------

void VehicleAIControlHigh::SteerPhysics() {
    if (!m_Car || !rigidbody) return;
    // Pedals in proportion to the speed to lose or gain, so a car beside the
    // bus neither lurches nor locks its wheels at every small change; the
    // handbrake only to hold it standing.
    const float v = glm::length(rigidbody->Velocity());
    const float wanted = speed * TopSpeed();
    // At 10 m/s with 8.5 wanted, the brake is 1.5 / 3 = 0.5. An excess of 0.4 would give 0.13 and
    // is raised to the least brake of 0.2.
    if (v > wanted + kPedalSlackMps) {
        // A stop is a stop: full brake.
        const float brake = wanted < kPedalSlackMps
                                ? 1.0f
                                : std::clamp((v - wanted) / kFullBrakeMps, kLeastBrake, 1.0f);
        m_Car->Move(steer, 0.0f, brake, wanted <= 0.0f && v < kHoldMps ? 1.0f : 0.0f);
    } else if (v < wanted) {
        // At 7 m/s with 8 wanted, the throttle is 1 / 2 = 0.5.
        m_Car->Move(steer, std::clamp((wanted - v) / kFullThrottleMps, kLeastThrottle, 1.0f), 0.0f,
                    0.0f);
    } else {
        // Between the wanted speed and 0.3 m/s above it the car rolls without pedals, which keeps
        // it from switching between throttle and brake.
        m_Car->Move(steer, 0.0f, 0.0f, 0.0f);
    }
}

void VehicleAIControlHigh::Back(float metres) {
    // Straight back along the car's heading (it stands on its lane).
    backedMetres += metres;
    if (inPlayerRange && m_Car && rigidbody) {
        // Positive while the car rolls backwards. Reverse throttle is given only until
        // `reverseMps` is reached, and `backedMetres` counts the distance asked for, not the one
        // driven.
        const float backing = -glm::dot(rigidbody->Velocity(), transform().Forward());
        m_Car->Move(0.0f, backing < reverseMps ? -kBackOffThrottle : 0.0f, 0.0f, 0.0f);
        return;
    }
    Transform& t = transform();
    t.SetPosition(t.Position() - Flat(t.Forward()) * metres);
}

void VehicleAIControlHigh::SteerAlongLane(const OrvRoadManager& roads) {
    // Near the bus the wheels steer towards a point a little ahead on the
    // lane (not the far aim the decisions step to), every step.
    const AiControlManager* scheduler = AiControlManager::GetInstance();
    // Without a lane that matches the driven route, `steer` keeps the value from the last
    // decision.
    if (laneRoute < 0 || laneRoute != orvNext || !scheduler || !scheduler->HasLanes()) return;
    const TrafficDetail::LaneGeometry& geometry = scheduler->LanesGeometry();
    const float ahead = LaneMetres() + std::max(kSteerAheadMetres, SpeedMps() * kSteerAheadSeconds);
    int route = laneRoute;
    float along = ahead;
    // A point beyond the lane's end is carried over to the next route: 47 m along a 50 m lane plus
    // 4 m ahead becomes 1 m along `nextRoute`. A car that may not pass the end stays on its own
    // lane.
    if (ahead > geometry.Info(route).length && nextRoute >= 0 && mayPassEnd) {
        along = ahead - geometry.Info(route).length;
        route = nextRoute;
    }
    const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(route));
    if (samples.empty()) return;
    const glm::vec3 at = samples[static_cast<std::size_t>(geometry.SampleAt(route, along))];
    const glm::vec3 local = transform().InverseTransformPoint(at);
    const float length = glm::length(glm::vec2(local.x, local.z));
    if (length > 0.0f) steer = std::clamp(local.x / length, -1.0f, 1.0f);
}

void VehicleAIControlHigh::SteerTransforms() {
    if (OrvRoadManager* roads = OrvRoadManager::GetInstance()) SteerTransforms(*roads);
}

void VehicleAIControlHigh::SteerTransforms(OrvRoadManager& roads) {
    if (!mIsActive) return;
    const float step = Time::FixedDeltaTime();
    const float top = TopSpeed();
    const float wanted = top * speed;
    // With a top speed of 20 m/s and a step of 0.02 s, the speed falls by up to 0.6 m/s a step and
    // rises by up to 0.2.
    const float rate = wanted < mCurrentSpeed ? kBrakeRate : kAccelerationRate;
    mCurrentSpeed = MoveTowards(mCurrentSpeed, wanted, step * top * rate);
    // Backing away replaces the forward motion in both modes, so the car does not follow its curve
    // in the same step.
    if (reverseMps > 0.0f) {
        Back(reverseMps * step);
    } else if (!inPlayerRange) {
        FollowCurve(roads, mCurrentSpeed * step);
    }
    // Where the car is along its lane, for the others' following.
    if (mIsActive) MeasureLane(roads);
    // The activity is tested again because FollowCurve may have released the car. SteerAlongLane
    // needs the lane position just measured, and it sets `steer` before SteerPhysics passes it to
    // the controller.
    if (mIsActive && inPlayerRange && reverseMps <= 0.0f) {
        SteerAlongLane(roads);
        SteerPhysics();
    }
}

// --- reset ------------------------------------------------------------------------------------

void VehicleAIControlHigh::ResetPosition() {
    // Deactivated first, so that the car gives up its old lane and crossing even if it then stays
    // hidden.
    SetActive(false);
    if (!LookUpParts()) return;
    constexpr float kClearRadius = 2.0f;
    constexpr float kClearSweep = 2.0f;
    const glm::vec3 forward = startingRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // A vehicle standing on the starting place keeps the car hidden.
    if (TrafficDetail::SweptSphereTouches(startingPosition, kClearRadius, forward, kClearSweep,
                                          TrafficDetail::HasVehicleTag))
        return;
    transform().SetPositionAndRotation(startingPosition, startingRotation);
    SetActive(true);
    if (mIsActive && firstPoint >= 0) {
        // SetActive has joined a lane near the car, but the reset is to begin at `firstPoint`.
        // That lane is left and the route cleared, so the car drives directly to this point and
        // gets its route from MoveOn.
        LeaveLane();
        point = firstPoint;
        lastPoint = -1;
        orvNext = -1;
        currentIndex = 0;
    }
}
