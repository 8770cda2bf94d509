#include "roads/detail/DriverLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "roads/AiControlManager.h"
#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/BusAhead.h"
#include "roads/detail/CrossingAdmission.h"
#include "roads/detail/DriverRays.h"
#include "roads/detail/FollowingLaw.h"
#include "roads/detail/LaneRules.h"
#include "roads/detail/TrafficLanes.h"

namespace TrafficDetail {

namespace {

namespace Admission = CrossingAdmission;

/// A car asks to be let into a crossroad this much before it must start
/// braking for it, metres, and this many seconds of its speed before: early
/// enough to stop when refused, late enough not to hold the box long for
/// nothing.
constexpr float kAskAheadMetres = 3.0f;
constexpr float kAskAheadSeconds = 0.5f;
/// The bus is looked for along the way when nearer than this, metres.
constexpr float kBusWatchMetres = 60.0f;
/// The forward rays look for the bus when it is nearer than this, metres.
constexpr float kRayWatchMetres = 25.0f;
/// The forward rays reach the time gap at the car's speed and this much more, metres.
constexpr float kRaySpareMetres = 1.0f;
/// Backing away from a turning bus: at this speed, m/s, from cars slower
/// than `kBackOffFromMps`, leaving this room behind, at most this far, metres.
constexpr float kBackOffMps = 1.5f;
constexpr float kBackOffFromMps = 0.5f;
constexpr float kBackOffGapMetres = 1.5f;
constexpr float kMostBackOffMetres = 6.0f;
/// A car kept this long from its way by a full lane beyond takes another way, seconds.
constexpr float kOtherWaySeconds = 10.0f;

glm::vec3 Flat(const glm::vec3& v) {
    return glm::vec3(v.x, 0.0f, v.z);
}

TrafficLanes* LanesOf(const OrvRoadManager& roads) {
    AiControlManager* scheduler = AiControlManager::GetInstance();
    return scheduler ? &scheduler->Lanes(roads) : nullptr;
}

}  // namespace

float DriverLimits::InCrossing(VehicleAIControlHigh& car, const OrvRoadManager& roads,
                               float limit) {
    // Half car.speed in sharp turns through a crossroad, and slowed down to it
    // before the turn.
    const TrafficLanes* lanes = LanesOf(roads);
    if (!lanes) return limit;
    const auto turnShare = [&](int route) {
        const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(route));
        if (samples.empty()) return 1.0f;
        car.localTarget = car.transform().InverseTransformPoint(samples.back());
        const float length = glm::length(car.localTarget);
        car.targetSteer = length > 0.0f ? car.localTarget.x / length : 0.0f;
        return 0.5f + 0.5f * (1.0f - std::abs(car.targetSteer));
    };
    const LaneGeometry& geometry = lanes->Geometry();
    if (car.orvNext >= 0 && geometry.Info(car.orvNext).crossing >= 0)
        return std::min(limit, car.TopSpeed() * turnShare(car.orvNext));
    if (car.orvNext < 0 || car.nextRoute < 0 || geometry.Info(car.nextRoute).crossing < 0)
        return limit;
    const LaneGeometry::RouteInfo& way = geometry.Info(car.nextRoute);
    if (way.turn == LaneGeometry::Turn::Straight) return limit;
    // At yellow a car that goes on clears the line before it slows for its turn.
    if (roads.Point(car.point).lightColor != OrvRoadManager::RoadLightColor::GREEN) return limit;
    const float turnMps = car.TopSpeed() * 0.5f;
    const float toLine = geometry.Info(car.orvNext).length - car.LaneMetres() - car.halfLength;
    return std::min(limit, std::sqrt(turnMps * turnMps +
                                     2.0f * FollowingLaw::kBrakeMps2 * std::max(0.0f, toLine)));
}

float DriverLimits::ForLeader(VehicleAIControlHigh& car, float limit) {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    const TrafficLanes* lanes = roads ? LanesOf(*roads) : nullptr;
    if (!lanes || car.laneRoute < 0) return limit;
    const Leader leader = FindLeader(car, *lanes, FollowingLaw::LookAheadMetres(car.SpeedMps()));
    if (!leader.car) return limit;
    const float safe = FollowingLaw::SafeSpeed(leader.gapMetres, leader.speedMps);
    if (safe < limit && safe < car.SpeedMps() + 0.5f) {
        car.Hold("following a car");
        car.vehToWait = leader.car->gameObject();
    }
    return std::min(limit, safe);
}

void DriverLimits::CheckBoxLeft(VehicleAIControlHigh& car, OrvRoadManager& roads) {
    // A car let into a crossroad stays logged in until its back is out of the box.
    if (car.mCurrentCrossing < 0 ||
        car.mCurrentCrossing >= static_cast<int>(roads.crossings.size())) {
        car.mCurrentCrossing = -1;
        car.mCrossingRoute = -1;
        return;
    }
    // Not yet through it: still on its way in or on its way across.
    if (car.orvNext == car.mCrossingRoute || car.nextRoute == car.mCrossingRoute) return;
    const OrvRoadManager::OrvRoadCrossing& crossing =
        roads.crossings[static_cast<std::size_t>(car.mCurrentCrossing)];
    const glm::vec3 back = car.transform().Position() +
                           Flat(car.transform().Forward()) * (car.footprintOffset - car.halfLength);
    if (!crossing.Contains(back)) car.LeaveCrossing(roads);
}

float DriverLimits::ForCrossroad(VehicleAIControlHigh& car, OrvRoadManager& roads, float limit) {
    // Only a car that stands first at a crossroad, not yet let in, waits
    // there; its own wait counts while it asks again.
    const float waitingSince = car.lineWaitSince;
    car.lineHold = 0;
    car.mayPassEnd = true;
    limit = AtCrossroad(car, roads, limit);
    if (car.lineHold == 0)
        car.lineWaitSince = -1.0f;
    else if (waitingSince < 0.0f)
        car.lineWaitSince = Time::FixedTime();
    return limit;
}

float DriverLimits::AtCrossroad(VehicleAIControlHigh& car, OrvRoadManager& roads, float limit) {
    TrafficLanes* lanes = LanesOf(roads);
    if (!lanes || car.orvNext < 0 || car.nextRoute < 0) return limit;
    const LaneGeometry& geometry = lanes->Geometry();
    const LaneGeometry::RouteInfo& street = geometry.Info(car.orvNext);
    const LaneGeometry::RouteInfo& way = geometry.Info(car.nextRoute);
    if (street.throughNode || (way.crossing < 0 && !roads.Point(car.point).hasLights)) return limit;
    float toStop = street.length - street.boxEntryMetres - car.LaneMetres() - car.halfLength -
                   car.stopShortMetres;
    if (way.crossing >= 0 && way.crossing == car.mCurrentCrossing) {
        // Let in: a light turned since holds the car only while it can still
        // stop short of the box.
        const bool changed =
            roads.Point(car.point).lightColor != OrvRoadManager::RoadLightColor::GREEN;
        const bool atLine =
            toStop < Admission::kAtLineMetres && car.SpeedMps() < Admission::kComingMps;
        if (!changed || atLine || !Admission::CanStop(toStop, car.SpeedMps()) || toStop < 0.0f)
            return limit;
        car.LeaveCrossing(roads);
    }
    car.mayPassEnd = false;
    // With a long bus about the crossroad a waiting car keeps back from the
    // box, out of the way of its nose as it swings round.
    if (way.crossing >= 0 &&
        BusAhead::AboutBox(roads.crossings[static_cast<std::size_t>(way.crossing)])) {
        toStop -= BusAhead::kSwingRoomMetres;
        car.tooNearForBus_ = toStop < -kBackOffGapMetres;
    }
    const float stopLimit = std::min(limit, FollowingLaw::StopSpeed(toStop));
    const float askAt = car.SpeedMps() * car.SpeedMps() / (2.0f * FollowingLaw::kBrakeMps2) +
                        car.SpeedMps() * kAskAheadSeconds + kAskAheadMetres;
    if (toStop >= askAt) return stopLimit;
    // A car asks once every car before it in its lane has been let in (so a
    // car let in never waits behind one that is not).
    const Leader leader = FindLeader(car, *lanes, street.length - car.LaneMetres());
    if (leader.car && leader.gapMetres <= toStop + car.stopShortMetres &&
        leader.car->mCurrentCrossing != way.crossing)
        return stopLimit;
    const Admission::Approach approach{toStop, street.length - car.LaneMetres()};
    Admission::Decision decision = Admission::MayEnter(car, roads, *lanes, approach);
    const bool longWait =
        car.lineWaitSince >= 0.0f && Time::FixedTime() - car.lineWaitSince > kOtherWaySeconds;
    if (decision.verdict == Admission::Verdict::Room && longWait && !car.avoidDeadEnds)
        decision = TakeOtherWay(car, roads, *lanes, approach, decision);
    if (decision.verdict == Admission::Verdict::Go) {
        car.mayPassEnd = true;
        if (way.crossing >= 0) {
            roads.crossings[static_cast<std::size_t>(way.crossing)].AddVehicle(car);
            car.mCurrentCrossing = way.crossing;
            car.mCrossingRoute = car.nextRoute;
        }
        return limit;
    }
    car.lineHold = static_cast<int>(decision.verdict);
    if (decision.by) car.vehToWait = decision.by->gameObject();
    if (decision.verdict == Admission::Verdict::Bus && car.busTrans)
        car.vehToWait = car.busTrans->gameObject();
    car.Hold(Admission::Describe(decision.verdict));
    car.isWaiting = decision.verdict != Admission::Verdict::Light;
    car.isLightRed = decision.verdict == Admission::Verdict::Light;
    return stopLimit;
}

CrossingAdmission::Decision DriverLimits::TakeOtherWay(VehicleAIControlHigh& car,
                                                       const OrvRoadManager& roads,
                                                       const TrafficLanes& lanes,
                                                       const CrossingAdmission::Approach& approach,
                                                       const CrossingAdmission::Decision& held) {
    // A car long kept from its way by a full lane beyond takes another way
    // through the crossroad that is free, as a driver would rather than wait
    // on a jam; the first free one in the road's order.
    const LaneGeometry& geometry = lanes.Geometry();
    const int planned = car.nextRoute;
    for (const int other : geometry.RoutesFrom(car.point)) {
        if (other == planned || !roads.Route(other).isAIEnabled || geometry.Info(other).to < 0)
            continue;
        car.nextRoute = other;
        const Admission::Decision decision = Admission::MayEnter(car, roads, lanes, approach);
        if (decision.verdict != Admission::Verdict::Go) continue;
        car.tmp = geometry.Info(other).to;
        return decision;
    }
    car.nextRoute = planned;
    return held;
}

float DriverLimits::ForBus(VehicleAIControlHigh& car, float limit) {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    const TrafficLanes* lanes = roads ? LanesOf(*roads) : nullptr;
    const BusAhead::View& bus = BusAhead::Current();
    if (!bus.present || !lanes || &car.transform() == car.busTrans.Get()) return limit;
    const glm::vec2 here(car.transform().Position().x, car.transform().Position().z);
    const float distance = glm::length(here - bus.position);
    if (distance > kBusWatchMetres + bus.reach) return limit;
    const glm::vec2 forward(car.transform().Forward().x, car.transform().Forward().z);
    const float busAlong = std::max(0.0f, glm::dot(bus.velocity, glm::normalize(forward)));
    float gap = BusAhead::MetresToBus(car, *roads, lanes->Geometry(),
                                      FollowingLaw::LookAheadMetres(car.SpeedMps()));
    if (distance < kRayWatchMetres + bus.reach) {
        RayFan fan;
        fan.centre = car.raycastArcCenter;
        fan.radius = car.raycastArcRadius;
        fan.offsetDegrees = car.mRaycastOffset;
        fan.widthDegrees = car.mRaycastAngle;
        fan.count = car.raycastCount;
        fan.length = std::max(car.mRaycastDistance,
                              FollowingLaw::SteadyGap(car.SpeedMps()) + kRaySpareMetres);
        glm::vec3 hit(0.0f);
        car.rayHitObject = CastFan(car.transform(), fan, car.busMask_, nullptr, &hit);
        // A hit beside the car's way is no hold-up.
        if (car.rayHitObject)
            gap = std::min(gap, BusAhead::MetresAlongWay(car, *roads, lanes->Geometry(), hit,
                                                         car.halfWidth + BusAhead::RoomFor(bus),
                                                         fan.length + car.halfLength));
    }
    if (gap == std::numeric_limits<float>::infinity()) return limit;
    const float safe = FollowingLaw::SafeSpeed(
        gap + FollowingLaw::kStandingGapMetres - BusAhead::kClearMetres, busAlong);
    if (safe < limit) {
        car.Hold("giving way to the bus");
        car.vehToWait = car.busTrans ? car.busTrans->gameObject() : nullptr;
    }
    return std::min(limit, safe);
}

void DriverLimits::BackOffFromBus(VehicleAIControlHigh& car, const OrvRoadManager& roads) {
    // A car standing where the turning bus is about to sweep backs away, as
    // far as there is room behind it and at most `kMostBackOffMetres`.
    const TrafficLanes* lanes = LanesOf(roads);
    const bool standing = car.speed <= 0.0f && car.SpeedMps() < kBackOffFromMps;
    const bool tooNear = car.tooNearForBus_;
    car.tooNearForBus_ = false;
    if (!lanes || !standing || car.backedMetres >= kMostBackOffMetres ||
        !(tooNear || BusAhead::SweepsOver(car))) {
        car.reverseMps = 0.0f;
        if (!standing || !BusAhead::Current().present) car.backedMetres = 0.0f;
        return;
    }
    const float room = RoomBehind(car, *lanes, kMostBackOffMetres + kBackOffGapMetres);
    car.reverseMps = room > kBackOffGapMetres ? kBackOffMps : 0.0f;
    if (car.reverseMps > 0.0f) car.Hold("backing away from the bus");
}

}  // namespace TrafficDetail
