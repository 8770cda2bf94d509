#include "roads/VehicleAIControlHigh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/Rotations.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/vehicle/AiCarController.h"
#include "platform/vehicle/CarDynamics.h"
#include "platform/vehicle/SoundController.h"
#include "roads/AiControlManager.h"
#include "roads/OrvAIPoolManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/detail/CrossingYield.h"
#include "roads/detail/DriverRays.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/TrafficHooks.h"

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
/// Samples skipped per reached aim on open road and near crossings.
constexpr int kLongStride = 12;
constexpr int kShortStride = 4;
/// A reached aim this far off the heading has been passed, degrees.
constexpr float kPassedAimDegrees = 90.0f;
constexpr float kPassedAimReach = 1.5f;
/// Steering below this needs no side check.
constexpr float kSideCheckSteer = 0.05f;
/// How fast the ray length follows the speed: share of top speed per second.
constexpr float kRaySpeedFollowRate = 0.2f;
/// The crossing's central radius, as a share of the box diagonal.
constexpr float kCentreRadiusShare = 0.17f;
/// A car yields to the bus when the bus is nearer than this many activation distances.
constexpr float kBusWatchDistances = 2.0f;
/// Cars stop this near a red or yellow stop line, metres.
constexpr float kLightStopMetres = 10.0f;
/// A physics car this fast has left its light behind, m/s.
constexpr float kLightClearedSpeed = 1.0f;
/// Speed easing: shares of top speed per second when slowing and when speeding up.
constexpr float kBrakeRate = 1.5f;
constexpr float kAccelerationRate = 0.5f;
/// Kinematic cars turn only when their aim is farther than this, metres.
constexpr float kMinLookDistance = 0.01f;
/// Entering physics range, a car keeps this share of its wanted speed.
constexpr float kPhysicsEntrySpeedShare = 0.5f;
/// Two cars holding each other up this long settle who goes first, seconds.
constexpr float kStandoffSeconds = 3.0f;
/// The car that goes first ignores the other this long, seconds.
constexpr float kPassingSeconds = 4.0f;
/// Below this a car stands, m/s.
constexpr float kStandingSpeed = 0.1f;

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec3 Flat(const glm::vec3& v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

float MoveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

bool IsRedOrYellow(const OrvRoadManager::NavigationPoint& p) {
    return p.lightColor != OrvRoadManager::RoadLightColor::GREEN;
}

}  // namespace

// --- activation ---------------------------------------------------------------

bool VehicleAIControlHigh::LookUpParts() {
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
    return true;
}

void VehicleAIControlHigh::SetActive(bool active) {
    if (active == mIsActive) return;
    if (!LookUpParts()) return;
    if (active) {
        if (!Activate()) return;
    } else {
        Deactivate();
    }
    gameObject()->SetActive(mIsActive);
}

void VehicleAIControlHigh::Deactivate() {
    if (OrvRoadManager* roads = OrvRoadManager::GetInstance()) {
        if (mCurrentCrossing >= 0 && mCurrentCrossing < static_cast<int>(roads->crossings.size()))
            roads->crossings[static_cast<std::size_t>(mCurrentCrossing)].RemoveVehicle(*this);
    }
    mCurrentCrossing = -1;
    isWaiting = false;
    point = -1;
    lastPoint = -1;
    orvNext = -1;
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
    point = roads ? roads->GetNearestPoint(transform()) : -1;
    currentIndex = 0;
    if (point < 0) return false;
    lastPoint = -1;
    orvNext = -1;
    mCurrentSpeed = 0.0f;
    raycastSpeed = 0.0f;
    speed = 0.0f;
    m_Car->SetWheelCollidersEnabled(true);
    SetWheelPhysics(true);
    if (rigidbody) {
        rigidbody->SetKinematic(false);
        rigidbody->SetVelocity(glm::vec3(0.0f));
        rigidbody->SetAngularDrag(0.0f);
        rigidbody->SetAngularVelocity(glm::vec3(0.0f));
    }
    inPlayerRange = false;
    if (AiControlManager* scheduler = AiControlManager::GetInstance())
        scheduler->LogVehicleAi(*this);
    mIsActive = true;
    return true;
}

void VehicleAIControlHigh::ReleaseToPool() {
    SetActive(false);
    if (OrvAIPoolManager* pool = OrvAIPoolManager::GetInstance()) pool->SetItem(gameObject());
}

void VehicleAIControlHigh::OnDestroy() {
    if (AiControlManager* scheduler = AiControlManager::GetInstance())
        scheduler->LogOutVehicleAi(*this);
}

float VehicleAIControlHigh::TopSpeed() const {
    return m_Car ? m_Car->topSpeed : 0.0f;
}

// --- physics or kinematic -------------------------------------------------------

void VehicleAIControlHigh::CheckPhysics() {
    const TrafficDetail::BusView bus = TrafficDetail::CurrentBus();
    busTrans = bus.transform;
    busRig = bus.body;
    // Without a bus every car is away from it, so kinematic.
    inPlayerRange = bus.transform && HorizontalDistance(transform().Position(), bus.Position()) <
                                         physicsActivationDistance;
    if (rigidbody && inPlayerRange == rigidbody->IsKinematic()) SetPhysicsMode(inPlayerRange);
}

void VehicleAIControlHigh::SetPhysicsMode(bool physics) {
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
    CheckPhysics();
    CheckWaypoints();
}

void VehicleAIControlHigh::FindRoute(const OrvRoadManager& roads) {
    orvNext = -1;
    if (lastPoint < 0) return;
    const glm::vec3& to = roads.Point(point).position;
    for (const OrvRoadManager::NavigationRoute& route : roads.Next(lastPoint)) {
        if (RoadMath::SamePosition(route.to, to)) orvNext = roads.RouteIndex(route);
    }
}

glm::vec3 VehicleAIControlHigh::AimPoint() const {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads || point < 0 || point >= roads->PointCount()) return transform().Position();
    if (lastPoint < 0 || orvNext < 0) return roads->Point(point).position;
    const OrvRoadManager::CurveSamples samples = roads->Samples(roads->Route(orvNext));
    if (samples.empty()) return roads->Point(point).position;
    return currentIndex < static_cast<int>(samples.size())
               ? samples[static_cast<std::size_t>(currentIndex)]
               : samples.back();
}

int VehicleAIControlHigh::ChooseNextPoint(OrvRoadManager& roads) {
    tmp = roads.Point(point).isCrossing ? roads.GetNextCrossingPoint(point, &transform())
                                        : roads.GetNextStreetPoint(point);
    return tmp;
}

void VehicleAIControlHigh::MoveOn(OrvRoadManager& roads) {
    const int next = ChooseNextPoint(roads);
    if (next < 0) {
        // The road ends here: back into the pool.
        ReleaseToPool();
        return;
    }
    lastPoint = point;
    point = next;
    currentIndex = 0;
    FindRoute(roads);
}

void VehicleAIControlHigh::CheckWaypoints() {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads || point < 0 || point >= roads->PointCount()) return;
    if (lastPoint >= roads->PointCount()) lastPoint = -1;
    FindRoute(*roads);
    if (lastPoint >= 0 && orvNext < 0) {
        // The way from the last point is gone: nothing to follow.
        ReleaseToPool();
        return;
    }
    pos = AimPoint();
    const glm::vec3 toAim = Flat(pos - transform().Position());
    checkPointDistance = glm::length(toAim);
    const bool passed =
        checkPointDistance < checkpointMaxDistance * kPassedAimReach &&
        RoadMath::AngleDegrees(Flat(transform().Forward()), toAim) > kPassedAimDegrees;
    if (checkPointDistance >= checkpointMaxDistance && !passed) return;

    const OrvRoadManager::NavigationPoint& p = roads->Point(point);
    const bool green = p.lightColor == OrvRoadManager::RoadLightColor::GREEN;
    if (lastPoint < 0) {
        if (green) MoveOn(*roads);
        return;
    }
    const int sampleCount = static_cast<int>(roads->Samples(roads->Route(orvNext)).size());
    if (currentIndex + 1 < sampleCount) {
        currentIndex += speed > 0.5f && !p.isCrossing ? kLongStride : kShortStride;
        return;
    }
    // At the end of the curve: a red or yellow IN point holds the car.
    if (green || p.navigationType == OrvRoadManager::NodeType::OUT) MoveOn(*roads);
}

// --- the decision ---------------------------------------------------------------------

void VehicleAIControlHigh::AdjustSteeringValues(float deltaTime) {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads || !mIsActive) return;
    if (point < 0 || point >= roads->PointCount()) {
        point = roads->GetNearestPoint(transform());
        lastPoint = -1;
        orvNext = -1;
        currentIndex = 0;
        if (point < 0) return;
    }
    isWaiting = false;
    speed = 1.0f;
    target = pos = AimPoint();
    targetTurnVector = transform().InverseTransformPoint(target);
    const float turnLength = glm::length(targetTurnVector);
    steer = targetAngle = turnLength > 0.0f ? targetTurnVector.x / turnLength : 0.0f;

    lastCheckPointDistance =
        RoadMath::Distance(transform().Position(), roads->Point(point).position);
    const float absSteer = std::abs(steer);
    mRaycastAngle = minRaycastAngle + (maxRaycastAngle - minRaycastAngle) * absSteer;
    mRaycastOffset = maxRaycastOffset * steer;
    const float top = TopSpeed();
    raycastSpeed = MoveTowards(raycastSpeed, top > 0.0f ? mCurrentSpeed / top : 0.0f,
                               deltaTime * kRaySpeedFollowRate);
    mRaycastDistance = breakDistance + (slowDownDistance - breakDistance) * raycastSpeed;
    collisionDetectionDistance = mRaycastDistance;

    passingSeconds = std::max(0.0f, passingSeconds - deltaTime);
    if (passingSeconds == 0.0f) passingCar = nullptr;
    if (ForwardFanHits()) {
        CheckStandoff(deltaTime);
        Stop();
        return;
    }
    mutualBlockSeconds = 0.0f;
    bool sideHit = false;
    if (absSteer > kSideCheckSteer) {
        sideHit = SideRaysHit();
        if (!sideHit) lHit = rHit = false;
    }
    if (!sideHit) CheckCrossing(*roads);
    if (speed == 0.0f) return;
    YieldToBus();
    CheckLights(*roads);
}

bool VehicleAIControlHigh::ForwardFanHits() {
    TrafficDetail::RayFan fan;
    fan.centre = raycastArcCenter;
    fan.radius = raycastArcRadius;
    fan.offsetDegrees = mRaycastOffset;
    fan.widthDegrees = mRaycastAngle;
    fan.count = raycastCount;
    fan.length = mRaycastDistance;
    rayHitObject =
        TrafficDetail::CastFan(transform(), fan, collisionDetectionMask, passingCar.Get());
    return static_cast<bool>(rayHitObject);
}

void VehicleAIControlHigh::CheckStandoff(float deltaTime) {
    const VehicleAIControlHigh* other =
        rayHitObject ? rayHitObject->GetComponent<VehicleAIControlHigh>() : nullptr;
    const bool standoff = other && other->mIsActive && other->rayHitObject == gameObject() &&
                          mCurrentSpeed < kStandingSpeed && other->mCurrentSpeed < kStandingSpeed;
    mutualBlockSeconds = standoff ? mutualBlockSeconds + deltaTime : 0.0f;
    if (!standoff || mutualBlockSeconds < kStandoffSeconds || !GoesFirst(*other)) return;
    passingCar = other->gameObject();
    passingSeconds = kPassingSeconds;
    mutualBlockSeconds = 0.0f;
}

bool VehicleAIControlHigh::GoesFirst(const VehicleAIControlHigh& other) const {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    const auto progress = [roads](const VehicleAIControlHigh& car) {
        if (!roads || car.orvNext < 0) return 0.0f;
        const std::size_t count = roads->Samples(roads->Route(car.orvNext)).size();
        return count > 0 ? static_cast<float>(car.currentIndex) / static_cast<float>(count) : 0.0f;
    };
    const float mine = progress(*this);
    const float theirs = progress(other);
    if (mine != theirs) return mine > theirs;
    return GetInstanceID().index < other.GetInstanceID().index;
}

bool VehicleAIControlHigh::SideRaysHit() {
    const int side =
        TrafficDetail::CastSideRays(transform(), laneChangeRaycastPoints, collisionDetectionMask);
    if (side == 0) return false;
    steer = 0.0f;
    (side < 0 ? lHit : rHit) = true;
    return true;
}

void VehicleAIControlHigh::CheckCrossing(OrvRoadManager& roads) {
    auto& crossings = roads.crossings;
    const int count = static_cast<int>(crossings.size());
    if (mCurrentCrossing >= count) mCurrentCrossing = -1;
    const bool stays =
        mCurrentCrossing >= 0 &&
        crossings[static_cast<std::size_t>(mCurrentCrossing)].Contains(transform().Position());
    if (!stays) {
        OrvRoadManager::OrvRoadCrossing* found = roads.LogVehicleToCrossing(*this);
        const int index = found ? static_cast<int>(found - crossings.data()) : -1;
        if (index != mCurrentCrossing && mCurrentCrossing >= 0)
            crossings[static_cast<std::size_t>(mCurrentCrossing)].RemoveVehicle(*this);
        if (index < 0) isWaiting = false;
        mCurrentCrossing = index;
    }
    if (mCurrentCrossing < 0) return;
    if (!crossings[static_cast<std::size_t>(mCurrentCrossing)].centralNode) return;
    YieldInCrossing(roads);
}

void VehicleAIControlHigh::YieldInCrossing(OrvRoadManager& roads) {
    const OrvRoadManager::OrvRoadCrossing& crossing =
        roads.crossings[static_cast<std::size_t>(mCurrentCrossing)];
    speed = 0.5f + 0.5f * (1.0f - std::abs(targetSteer));
    if (orvNext < 0) return;
    mCrossingCenterRadius = kCentreRadiusShare * crossing.Size();
    const Transform& t = transform();
    const glm::vec3 routeEnd = roads.Samples(roads.Route(orvNext)).empty()
                                   ? roads.Point(point).position
                                   : roads.Samples(roads.Route(orvNext)).back();
    localTarget = t.InverseTransformPoint(routeEnd);
    const float targetLength = glm::length(localTarget);
    targetSteer = targetLength > 0.0f ? localTarget.x / targetLength : 0.0f;
    const glm::vec3 centre = crossing.centralNode->Position();
    distFromCenter = HorizontalDistance(t.Position(), centre);
    const glm::vec3 forward = glm::normalize(Flat(t.Forward()));
    if (distFromCenter <= mCrossingCenterRadius || glm::dot(centre - t.Position(), forward) <= 0.0f)
        return;

    const TrafficDetail::BusView bus = TrafficDetail::CurrentBus();
    if (bus.body && targetSteer < 0.0f &&
        HorizontalDistance(bus.Position(), centre) < mCrossingCenterRadius * 0.5f &&
        glm::dot(bus.Position() - t.Position(), forward) > 0.0f) {
        Stop();
        isWaiting = true;
        vehToWait = bus.body->gameObject();
        return;
    }
    const TrafficDetail::CrossingCar self{t.Position(), forward, targetSteer, mCurrentSpeed};
    const TrafficDetail::CrossingCentre middle{centre, mCrossingCenterRadius};
    for (const ObjectPtr<VehicleAIControlHigh>& entry : crossing.Vehicles()) {
        const VehicleAIControlHigh* other = entry.Get();
        if (!other || other == this || !other->mIsActive) continue;
        const Transform& o = other->transform();
        const TrafficDetail::CrossingCar car{o.Position(), glm::normalize(Flat(o.Forward())),
                                             other->targetSteer, other->mCurrentSpeed};
        if (!TrafficDetail::MustWaitFor(self, car, middle)) continue;
        Stop();
        isWaiting = true;
        vehToWait = other->gameObject();
        return;
    }
}

void VehicleAIControlHigh::YieldToBus() {
    const TrafficDetail::BusView bus = TrafficDetail::CurrentBus();
    if (!bus.transform) return;
    const glm::vec3 busPosition = bus.Position();
    const glm::vec3 carPosition = transform().Position();
    posDif = carPosition - busPosition;
    localPointPos = glm::vec2(posDif.x, posDif.z);
    if (glm::length(posDif) >= kBusWatchDistances * physicsActivationDistance) return;
    const glm::vec3 carVelocity =
        inPlayerRange && rigidbody ? rigidbody->Velocity() : transform().Forward() * mCurrentSpeed;
    if (TrafficDetail::MeetsBusSoon(carPosition, carVelocity, busPosition, bus.Velocity())) Stop();
}

void VehicleAIControlHigh::CheckLights(const OrvRoadManager& roads) {
    if (isLightRed) {
        const bool moving = inPlayerRange && rigidbody
                                ? glm::length(rigidbody->Velocity()) > kLightClearedSpeed
                                : speed > 0.0f;
        if (moving) isLightRed = false;
    }
    const OrvRoadManager::NavigationPoint& p = roads.Point(point);
    if (!IsRedOrYellow(p) || p.navigationType != OrvRoadManager::NodeType::IN) return;
    isLightRed = true;
    if (lastCheckPointDistance < kLightStopMetres) Stop();
}

// --- driving ------------------------------------------------------------------------------

void VehicleAIControlHigh::SteerPhysics() {
    if (!m_Car || !rigidbody) return;
    if (glm::length(rigidbody->Velocity()) > speed * TopSpeed()) {
        m_Car->Move(steer, 0.0f, 1.0f, 1.0f);
    } else {
        m_Car->Move(steer, 1.0f, 0.0f, 0.0f);
    }
}

void VehicleAIControlHigh::FixedUpdate() {
    if (mIsActive) SteerTransforms();
}

void VehicleAIControlHigh::SteerTransforms() {
    const float step = Time::FixedDeltaTime();
    const float top = TopSpeed();
    const float wanted = top * speed;
    const float rate = wanted < mCurrentSpeed ? kBrakeRate : kAccelerationRate;
    mCurrentSpeed = MoveTowards(mCurrentSpeed, wanted, step * top * rate);
    if (inPlayerRange) return;

    Transform& t = transform();
    const glm::vec3 position = t.Position();
    targetPos = glm::vec3(pos.x, yPosition, pos.z);
    lookDir = Flat(targetPos - position);
    glm::quat rotation = t.Rotation();
    if (glm::length(lookDir) > kMinLookDistance) {
        const float radius = mMaxTurnRadius - (mMaxTurnRadius - mMinTurnRadius) * std::abs(steer);
        const float maxDegrees = radius > 0.0f ? mCurrentSpeed / radius * kRadToDeg * step : 360.0f;
        rotation = Rotations::RotateTowards(rotation, Rotations::LookRotation(lookDir), maxDegrees);
    }
    t.SetPositionAndRotation(RoadMath::MoveTowards(position, targetPos, mCurrentSpeed * step),
                             rotation);
}

// --- reset ------------------------------------------------------------------------------------

void VehicleAIControlHigh::ResetPosition() {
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
        point = firstPoint;
        lastPoint = -1;
        orvNext = -1;
        currentIndex = 0;
    }
}
