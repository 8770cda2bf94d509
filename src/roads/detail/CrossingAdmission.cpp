#include "roads/detail/CrossingAdmission.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/runtime/Time.h"
#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/BusAhead.h"
#include "roads/detail/FollowingLaw.h"
#include "roads/detail/TrafficLanes.h"

namespace TrafficDetail::CrossingAdmission {

namespace {

using Color = OrvRoadManager::RoadLightColor;

/// The lane beyond a box counts the room its last car makes in this many
/// seconds, when it moves faster than `kQueueMovingMps` (m/s).
constexpr float kRoomAheadSeconds = 1.5f;
constexpr float kQueueMovingMps = 3.0f;
/// Margin kept between crossing the line and the end of the yellow, seconds.
constexpr float kYellowMarginSeconds = 0.3f;
/// The traffic speeds up at this share of a car's top speed per second.
constexpr float kSpeedUpShare = 0.5f;

bool LightHolds(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                const OrvRoadManager::NavigationPoint& line, const Approach& approach) {
    if (!line.hasLights || line.lightColor == Color::GREEN) return false;
    if (line.lightColor == Color::RED) return true;
    const bool atLine = approach.toStopMetres < kAtLineMetres && car.SpeedMps() < kComingMps;
    if (CanStop(approach.toStopMetres, car.SpeedMps()) && !atLine) return true;
    return SecondsToLine(car, approach.toLineMetres) >
           roads.YellowSecondsLeft() - kYellowMarginSeconds;
}

/// Metres along its way through the crossroad `other` has come (on the lane
/// beyond past the way's length; minus infinity while it is still coming).
float ProgressThrough(const VehicleAIControlHigh& other, int way, const LaneGeometry& geometry) {
    if (other.laneRoute == way) return other.LaneMetres();
    if (other.nextRoute == way || other.laneRoute < 0)
        return -std::numeric_limits<float>::infinity();
    return geometry.Info(way).length + other.LaneMetres();
}

const VehicleAIControlHigh* BoxHolds(const VehicleAIControlHigh& car,
                                     const OrvRoadManager::OrvRoadCrossing& crossing,
                                     const LaneGeometry& geometry) {
    for (const ObjectPtr<VehicleAIControlHigh>& entry : crossing.Vehicles()) {
        const VehicleAIControlHigh* other = entry.Get();
        if (!other || other == &car || !other->mIsActive) continue;
        const int theirs = other->CrossingRoute();
        if (theirs < 0 || !geometry.Conflict(car.nextRoute, theirs)) continue;
        // A car past the place where the two ways meet is no hold-up.
        if (ProgressThrough(*other, theirs, geometry) >
            geometry.ClearAfterMetres(theirs, car.nextRoute))
            continue;
        return other;
    }
    return nullptr;
}

/// Whether `other`, on a street route ending at its stop line, is going to
/// drive into the crossroad soon.
bool ComingSoon(const VehicleAIControlHigh& other, const OrvRoadManager& roads,
                const LaneGeometry& geometry) {
    if (other.laneRoute < 0 || other.SpeedMps() < kComingMps) return false;
    const LaneGeometry::RouteInfo& street = geometry.Info(other.laneRoute);
    const float toLine = std::max(0.0f, street.length - other.LaneMetres() - other.halfLength);
    if (toLine > other.SpeedMps() * kYieldSeconds) return false;
    if (street.to < 0) return false;
    const OrvRoadManager::NavigationPoint& line = roads.Point(street.to);
    if (!line.hasLights || line.lightColor == Color::GREEN) return true;
    // At yellow only the cars that can no longer stop come on.
    return line.lightColor == Color::YELLOW && !CanStop(toLine, other.SpeedMps());
}

/// Whether `other` has waited at its line longer than `car` has, and long
/// enough to have earned the way: when the crossing traffic holds it, from
/// every car on a crossing way; when it waits for room beyond the box, from
/// the cars that would take that room.
bool WaitedLonger(const VehicleAIControlHigh& other, const VehicleAIControlHigh& car,
                  const LaneGeometry& geometry, bool greenForOther) {
    const Verdict held = static_cast<Verdict>(other.lineHold);
    const bool sameExit = other.nextRoute >= 0 && car.nextRoute >= 0 &&
                          geometry.Info(other.nextRoute).to == geometry.Info(car.nextRoute).to;
    // A light that has just turned green holds it no longer.
    const bool freed = held == Verdict::Light && greenForOther;
    if (held != Verdict::Box && held != Verdict::Yield && !freed &&
        !(held == Verdict::Room && sameExit))
        return false;
    // Who began waiting first is fixed while both wait, so two long waiters
    // never give way to each other.
    if (other.lineWaitSince < 0.0f || Time::FixedTime() - other.lineWaitSince < kLongWaitSeconds)
        return false;
    const float mine = car.lineWaitSince < 0.0f ? Time::FixedTime() : car.lineWaitSince;
    if (other.lineWaitSince != mine) return other.lineWaitSince < mine;
    return other.GetInstanceID().index < car.GetInstanceID().index;
}

const VehicleAIControlHigh* YieldHolds(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                                       const LaneGeometry& geometry, const TrafficLanes& lanes) {
    const LaneGeometry::RouteInfo& mine = geometry.Info(car.nextRoute);
    for (const int way : geometry.CrossingRoutes(mine.crossing)) {
        const LaneGeometry::RouteInfo& theirs = geometry.Info(way);
        if (!geometry.Conflict(car.nextRoute, way)) continue;
        const bool better = theirs.rank < mine.rank;
        const OrvRoadManager::NavigationPoint& line = roads.Point(theirs.from);
        const bool green = !line.hasLights || line.lightColor == Color::GREEN;
        for (const int street : geometry.RoutesInto(theirs.from)) {
            for (const ObjectPtr<VehicleAIControlHigh>& entry : lanes.CarsOn(street)) {
                const VehicleAIControlHigh* other = entry.Get();
                if (!other || other == &car || other->nextRoute != way ||
                    other->mCurrentCrossing == mine.crossing)
                    continue;
                if (better && ComingSoon(*other, roads, geometry)) return other;
                if (WaitedLonger(*other, car, geometry, green)) return other;
            }
        }
    }
    return nullptr;
}

bool RoomHolds(const VehicleAIControlHigh& car, const OrvRoadManager::OrvRoadCrossing& crossing,
               const LaneGeometry& geometry, const TrafficLanes& lanes) {
    const LaneGeometry::RouteInfo& way = geometry.Info(car.nextRoute);
    if (way.to < 0) return false;
    float free = std::numeric_limits<float>::infinity();
    float shortest = std::numeric_limits<float>::infinity();
    for (const int street : geometry.RoutesFrom(way.to)) {
        shortest = std::min(shortest, geometry.Info(street).length);
        for (const ObjectPtr<VehicleAIControlHigh>& entry : lanes.CarsOn(street)) {
            const VehicleAIControlHigh* other = entry.Get();
            if (!other || other == &car) continue;
            // The last car of a queue that is moving off makes room as this
            // one comes (a queue discharging at its own green).
            const float v = other->SpeedMps();
            const float moving = v > kQueueMovingMps
                                     ? std::min(v, kQueueMovingMps * 2.0f) * kRoomAheadSeconds
                                     : 0.0f;
            free = std::min(free, other->LaneMetres() - other->halfLength + moving);
        }
    }
    float claimed = 0.0f;
    for (const ObjectPtr<VehicleAIControlHigh>& entry : crossing.Vehicles()) {
        const VehicleAIControlHigh* other = entry.Get();
        if (!other || other == &car || !other->mIsActive) continue;
        const int theirs = other->CrossingRoute();
        if (theirs >= 0 && geometry.Info(theirs).to == way.to)
            claimed += 2.0f * other->halfLength + FollowingLaw::kStandingGapMetres;
    }
    const float needed =
        claimed + 2.0f * car.halfLength + FollowingLaw::kStandingGapMetres + way.boxExitMetres;
    // A lane too short to take the car and those before it must be empty.
    if (needed > shortest) return free != std::numeric_limits<float>::infinity() || claimed > 0.0f;
    return free < needed;
}

}  // namespace

float SecondsToLine(const VehicleAIControlHigh& car, float metres) {
    const float v = car.SpeedMps();
    if (metres <= 0.0f) return 0.0f;
    const float a = kSpeedUpShare * car.TopSpeed();
    if (a <= 0.0f) return v > 0.0f ? metres / v : std::numeric_limits<float>::infinity();
    return (-v + std::sqrt(v * v + 2.0f * a * metres)) / a;
}

bool CanStop(float toStopMetres, float mps) {
    // Cars approach a stop at the planned braking, so one that is on its
    // braking curve can always stop; braking harder is still fine then.
    return toStopMetres > -kStopSlackMetres &&
           mps * mps <= 2.0f * kCanStopBrakeMps2 * (toStopMetres + kStopSlackMetres);
}

Decision MayEnter(const VehicleAIControlHigh& car, const OrvRoadManager& roads,
                  const TrafficLanes& lanes, const Approach& approach) {
    const LaneGeometry& geometry = lanes.Geometry();
    if (car.nextRoute < 0 || car.nextRoute >= geometry.RouteCount()) return {};
    const LaneGeometry::RouteInfo& way = geometry.Info(car.nextRoute);
    if (way.from >= 0 && LightHolds(car, roads, roads.Point(way.from), approach))
        return {Verdict::Light, nullptr};
    if (way.crossing < 0 || way.crossing >= static_cast<int>(roads.crossings.size())) return {};
    const OrvRoadManager::OrvRoadCrossing& crossing =
        roads.crossings[static_cast<std::size_t>(way.crossing)];
    if (const VehicleAIControlHigh* in = BoxHolds(car, crossing, geometry))
        return {Verdict::Box, in};
    if (const VehicleAIControlHigh* coming = YieldHolds(car, roads, geometry, lanes))
        return {Verdict::Yield, coming};
    if (RoomHolds(car, crossing, geometry, lanes)) return {Verdict::Room, nullptr};
    if (BusAhead::OnWayThroughBox(car, roads, geometry)) return {Verdict::Bus, nullptr};
    return {};
}

const char* Describe(Verdict verdict) {
    switch (verdict) {
        case Verdict::Go:
            return "";
        case Verdict::Light:
            return "waiting at a light";
        case Verdict::Box:
            return "waiting for a car in the crossroad";
        case Verdict::Yield:
            return "giving way at a crossroad";
        case Verdict::Room:
            return "waiting for room beyond the crossroad";
        case Verdict::Bus:
            return "giving way to the bus";
    }
    return "";
}

}  // namespace TrafficDetail::CrossingAdmission
