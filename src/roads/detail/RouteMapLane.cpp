#include "roads/detail/RouteMapLane.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "roads/OrvRoadManager.h"
#include "roads/VehicleAIControl.h"
#include "roads/detail/FollowingLaw.h"
#include "roads/detail/TrafficLanes.h"

namespace RouteMapLane {

namespace {

using TrafficDetail::LaneGeometry;
using TrafficDetail::RouteMapLanes;
namespace FollowingLaw = TrafficDetail::FollowingLaw;

/// A car always looks this much farther than it may move, metres.
constexpr float kLookSpareMetres = 10.0f;
/// How many samples short of its current one a car is looked for on its curve.
constexpr int kMeasuredSamples = 64;
/// Nearer its sample than this a car's lane and its move are taken alike, metres.
constexpr float kMinChordMetres = 0.1f;

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec3 Centre(const VehicleAIControl& car) {
    glm::vec3 forward = car.transform().Forward();
    forward.y = 0.0f;
    const float length = glm::length(forward);
    return car.transform().Position() +
           (length > 0.0f ? forward / length : forward) * car.footprintOffset;
}

/// Metres along `route` of the point of its samples up to `at` nearest
/// `centre`; negative short of its first sample. (A far car moves straight
/// towards a sample far along its curve: its arc less the chord to it would
/// put a car cutting a bend metres ahead of where it stands.)
float MetresAlong(const LaneGeometry& geometry, int route,
                  const OrvRoadManager::CurveSamples& samples, int at, const glm::vec3& centre) {
    const glm::vec2 c(centre.x, centre.z);
    const glm::vec2 first(samples[0].x, samples[0].z);
    float metres = geometry.ArcAt(route, 0) - glm::length(c - first);
    float nearest = std::numeric_limits<float>::infinity();
    // Never more than a far step's samples behind the one it moves to.
    for (int i = std::max(0, at - kMeasuredSamples); i < at; ++i) {
        const glm::vec2 a(samples[static_cast<std::size_t>(i)].x,
                          samples[static_cast<std::size_t>(i)].z);
        const glm::vec2 b(samples[static_cast<std::size_t>(i + 1)].x,
                          samples[static_cast<std::size_t>(i + 1)].z);
        const glm::vec2 ab = b - a;
        const float squared = glm::dot(ab, ab);
        float t = squared > 0.0f ? glm::dot(c - a, ab) / squared : 0.0f;
        // Before the first segment the car is short of the route.
        t = i == 0 ? std::min(t, 1.0f) : std::clamp(t, 0.0f, 1.0f);
        const float distance = glm::length(c - (a + ab * t));
        if (distance < nearest) {
            nearest = distance;
            const float from = geometry.ArcAt(route, i);
            metres = from + t * (geometry.ArcAt(route, i + 1) - from);
        }
    }
    return metres;
}

/// The lane's own street route ending at `point` (no lane change), or the
/// way through a node into it that starts nearest `from`.
int RouteEndingAt(const LaneGeometry& geometry, const OrvRoadManager& roads, int point,
                  const glm::vec3& from) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const int route : geometry.RoutesInto(point)) {
        const LaneGeometry::RouteInfo& info = geometry.Info(route);
        if (info.lineChange || info.from < 0) continue;
        const float distance = FlatDistance(roads.Point(info.from).position, from);
        if (distance < bestDistance) {
            best = route;
            bestDistance = distance;
        }
    }
    return best;
}

/// The way route-map traffic takes on from `point` (as GetNextHighwayPoint), or -1.
int WayOn(const OrvRoadManager& roads, int point) {
    if (point < 0 || point >= roads.PointCount()) return -1;
    for (const OrvRoadManager::NavigationRoute& route : roads.Next(point))
        if (route.isAIEnabled && route.navigationType != OrvRoadManager::NavigationType::LINECHANGE)
            return roads.RouteIndex(route);
    return -1;
}

/// Moves `car`'s entries from the routes `was` to the routes `now` (-1: none).
void Reenter(RouteMapLanes& lanes, VehicleAIControl& car, const int (&was)[2],
             const int (&now)[2]) {
    const auto has = [](const int(&routes)[2], int route) {
        return route >= 0 && (routes[0] == route || routes[1] == route);
    };
    for (const int route : was)
        if (route >= 0 && !has(now, route)) lanes.Leave(route, car);
    for (const int route : now)
        if (route >= 0 && !has(was, route)) lanes.Enter(route, car);
}

/// Whether a car other than `car` takes up the box of the crossing that
/// `way` runs through where a car on `way` would touch it: on a way that
/// crosses or joins `way` and not yet clear of it, nose into the box on the
/// street leading to such a way, or (a crossing way) its back not yet out.
bool BoxTaken(const VehicleAIControl& car, const RouteMapLanes& lanes, int way) {
    const LaneGeometry& geometry = lanes.Geometry();
    const int crossing = geometry.Info(way).crossing;
    if (crossing < 0) return false;
    for (const int other : geometry.CrossingRoutes(crossing)) {
        if (other == way || !geometry.Conflict(way, other)) continue;
        const LaneGeometry::RouteInfo& info = geometry.Info(other);
        const float clear = geometry.ClearAfterMetres(other, way);
        for (const ObjectPtr<VehicleAIControl>& entry : lanes.CarsOn(other)) {
            const VehicleAIControl* x = entry.Get();
            if (x && x != &car && x->LaneMetres() < clear) return true;
        }
        if (info.from >= 0) {
            for (const int street : geometry.RoutesInto(info.from)) {
                const float length = geometry.Info(street).length;
                for (const ObjectPtr<VehicleAIControl>& entry : lanes.CarsOn(street)) {
                    const VehicleAIControl* x = entry.Get();
                    if (x && x != &car && x->nextRoute == other &&
                        length - x->LaneMetres() < x->halfLength)
                        return true;
                }
            }
        }
        // Joining ways are never clear: the car ahead on the lane out is
        // followed instead.
        if (info.to < 0 || !std::isfinite(clear)) continue;
        for (const int out : geometry.RoutesFrom(info.to)) {
            for (const ObjectPtr<VehicleAIControl>& entry : lanes.CarsOn(out)) {
                const VehicleAIControl* x = entry.Get();
                if (x && x != &car && info.length + x->LaneMetres() < clear) return true;
            }
        }
    }
    return false;
}

}  // namespace

void Update(VehicleAIControl& car, OrvRoadManager& roads) {
    RouteMapLanes& lanes = roads.RouteMapCarLanes();
    const LaneGeometry& geometry = lanes.Geometry();
    const bool sameGeneration = car.laneGeneration == lanes.Generation();
    const int wasOn = sameGeneration ? car.laneRoute : -1;
    const glm::vec3 centre = Centre(car);
    int route = -1, next = -1, leaving = -1;
    float metres = 0.0f;
    const bool routed = car.lastPoint >= 0 && roads.Point(car.lastPoint).routeCount > 0;
    if (routed) {
        route = car.DrivenRoute(roads);
        if (route >= 0) {
            // Measured along the samples up to the one at `currentIndex`:
            // `pos` may still be the one before it.
            const OrvRoadManager::CurveSamples samples = roads.Samples(roads.Route(route));
            const int last = static_cast<int>(samples.size()) - 1;
            const int at = std::clamp(car.currentIndex, 0, std::max(0, last));
            metres = last >= 0 ? MetresAlong(geometry, route, samples, at, centre)
                               : -FlatDistance(centre, roads.Route(route).to);
            next = WayOn(roads, car.point);
            const int behind = car.previousRoute;
            if (metres < 0.0f && behind >= 0 && behind < geometry.RouteCount() &&
                geometry.Info(behind).to == geometry.Info(route).from) {
                // Short of its new route: still on the one it came along.
                metres += geometry.Info(behind).length;
                next = route;
                route = behind;
            }
        }
    } else if (car.point >= 0) {
        // Straight at its point: on the lane's route that ends there.
        route = RouteEndingAt(geometry, roads, car.point, centre);
        if (route >= 0) {
            metres =
                geometry.Info(route).length - FlatDistance(centre, roads.Point(car.point).position);
            next = WayOn(roads, car.point);
        }
        const bool changing = car.turnLeft || car.turnRight;
        if (changing) leaving = car.leavingRoute >= 0 && sameGeneration ? car.leavingRoute : wasOn;
    }
    if (route < 0) {
        Leave(car);
        return;
    }
    if (leaving == route) leaving = -1;
    car.laneMetres = metres;
    car.nextRoute = next;
    const int was[2] = {sameGeneration ? car.laneRoute : -1,
                        sameGeneration ? car.leavingRoute : -1};
    const int now[2] = {route, leaving};
    Reenter(lanes, car, was, now);
    car.laneRoute = route;
    car.leavingRoute = leaving;
    car.laneGeneration = lanes.Generation();
}

void Leave(VehicleAIControl& car) {
    OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (roads && car.laneGeneration >= 0) {
        RouteMapLanes& lanes = roads->RouteMapCarLanes();
        if (car.laneGeneration == lanes.Generation()) {
            lanes.Leave(car.laneRoute, car);
            lanes.Leave(car.leavingRoute, car);
        }
    }
    car.laneRoute = car.leavingRoute = car.nextRoute = -1;
    car.laneGeneration = -1;
    car.laneMetres = 0.0f;
}

Leader Ahead(const VehicleAIControl& car, OrvRoadManager& roads, float lookMetres) {
    const RouteMapLanes& lanes = roads.RouteMapCarLanes();
    if (car.laneRoute < 0 || car.laneGeneration != lanes.Generation()) return {};
    Leader ahead = TrafficDetail::FindLeader(car, lanes, lookMetres);
    const LaneGeometry& geometry = lanes.Geometry();
    const LaneGeometry::RouteInfo& info = geometry.Info(car.laneRoute);
    const int way = car.nextRoute;
    if (info.throughNode || way < 0 || geometry.Info(way).crossing < 0) return ahead;
    // Before a crossing: the car waits short of it while it is taken, as
    // behind a car standing at its edge; once its nose is in, it goes on.
    const float toBox = info.length - car.LaneMetres() - car.halfLength;
    if (toBox <= 0.0f || toBox >= lookMetres || toBox >= ahead.gapMetres) return ahead;
    if (!BoxTaken(car, lanes, way)) return ahead;
    ahead.gapMetres = toBox;
    ahead.speedMps = 0.0f;
    ahead.car = nullptr;
    return ahead;
}

float AllowedStep(const VehicleAIControl& car, OrvRoadManager& roads, float metres, float seconds) {
    if (metres <= 0.0f) return 0.0f;
    // A far car moves straight at a sample far along its curve: through a
    // bend it gains more metres of its lane than it moves.
    float lanePerMetre = 1.0f;
    const int route = car.laneRoute;
    if (route >= 0 && route == car.DrivenRoute(roads)) {
        const TrafficDetail::LaneGeometry& geometry = roads.RouteMapCarLanes().Geometry();
        const int samples = geometry.Info(route).sampleCount;
        if (samples > 0) {
            const int at = std::clamp(car.currentIndex, 0, samples - 1);
            const float chord = FlatDistance(Centre(car), car.pos);
            const float along = geometry.ArcAt(route, at) - car.laneMetres;
            if (chord > kMinChordMetres && along > chord) lanePerMetre = along / chord;
        }
    }
    const float look = std::max(FollowingLaw::LookAheadMetres(car.SpeedMps()),
                                metres * lanePerMetre + FollowingLaw::kStandingGapMetres +
                                    2.0f * car.halfLength + kLookSpareMetres);
    const Leader leader = Ahead(car, roads, look);
    if (!std::isfinite(leader.gapMetres)) return metres;
    const float room = leader.gapMetres - FollowingLaw::kStandingGapMetres;
    const float safe = FollowingLaw::SafeSpeed(leader.gapMetres, leader.speedMps) * seconds;
    return std::clamp(std::min(room, safe) / lanePerMetre, 0.0f, metres);
}

float SafeSpeed(const VehicleAIControl& car, OrvRoadManager& roads) {
    const Leader leader = Ahead(car, roads, FollowingLaw::LookAheadMetres(car.SpeedMps()));
    if (!std::isfinite(leader.gapMetres)) return std::numeric_limits<float>::infinity();
    return FollowingLaw::SafeSpeed(leader.gapMetres, leader.speedMps);
}

}  // namespace RouteMapLane
