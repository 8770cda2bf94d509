#include "roads/detail/LaneRules.h"

#include <algorithm>

#include "roads/VehicleAIControl.h"
#include "roads/VehicleAIControlHigh.h"
#include "roads/detail/FollowingLaw.h"
#include "roads/detail/TrafficLanes.h"

namespace TrafficDetail {

namespace {

/// Cars this near the start of the routes two ahead stand in the way
/// whichever of them they take, metres.
constexpr float kNearStartMetres = 10.0f;
/// A lane change needs the lane it goes to clear this far alongside (beyond
/// the two cars' lengths), metres, and clear of cars that would reach the
/// car within this many seconds from behind.
constexpr float kChangeAlongsideMetres = 4.0f;
constexpr float kChangeBehindSeconds = 2.5f;

template <class Car>
struct Search {
    const Car& car;
    LeaderOf<Car> best;

    /// Another car whose centre is `metres` ahead of this car's centre.
    void Consider(const Car& other, float metres) {
        const float gap = metres - other.halfLength - car.halfLength;
        if (gap >= best.gapMetres) return;
        best.gapMetres = gap;
        best.speedMps = other.SpeedMps();
        best.car = &other;
    }
};

/// Calls `visit(car, metres to the end)` for every car on a street route
/// that ends where the street route `route` does (the lanes merge there).
template <class Car, class Visit>
void ForEachMerging(const TrafficLanesOf<Car>& lanes, int route, Visit visit) {
    const LaneGeometry& geometry = lanes.Geometry();
    const LaneGeometry::RouteInfo& info = geometry.Info(route);
    if (info.throughNode || info.to < 0) return;
    for (const int merging : geometry.RoutesInto(info.to)) {
        if (merging == route || geometry.Info(merging).throughNode) continue;
        for (const ObjectPtr<Car>& entry : lanes.CarsOn(merging)) {
            if (const Car* other = entry.Get())
                visit(*other, geometry.Info(merging).length - other->LaneMetres());
        }
    }
}

bool Before(const Component& a, const Component& b) {
    return a.GetInstanceID().index < b.GetInstanceID().index;
}

}  // namespace

namespace {

/// Routes looked back along for cars coming up behind a lane change.
constexpr int kChangeBehindRoutes = 2;

/// Whether a car on the routes leading to `point` (`before` metres behind
/// `car` there, and so on back for `routes` routes) would reach the car
/// within `kChangeBehindSeconds`, or stands within the room a change needs.
bool ComingUpBehind(const VehicleAIControlHigh& car, int point, const TrafficLanes& lanes,
                    float before, int routes) {
    const LaneGeometry& geometry = lanes.Geometry();
    for (const int feeding : geometry.RoutesInto(point)) {
        const float length = geometry.Info(feeding).length;
        for (const ObjectPtr<VehicleAIControlHigh>& entry : lanes.CarsOn(feeding)) {
            const VehicleAIControlHigh* other = entry.Get();
            if (!other || other == &car) continue;
            const float behind = before + length - other->LaneMetres();
            if (behind <
                other->halfLength + car.halfLength + kChangeAlongsideMetres +
                    std::max(0.0f, other->SpeedMps() - car.SpeedMps()) * kChangeBehindSeconds)
                return true;
        }
        if (routes > 1 &&
            ComingUpBehind(car, geometry.Info(feeding).from, lanes, before + length, routes - 1))
            return true;
    }
    return false;
}

}  // namespace

template <class Car>
LeaderOf<Car> FindLeader(const Car& car, const TrafficLanesOf<Car>& lanes, float lookMetres) {
    Search<Car> search{car, {}};
    const int route = car.laneRoute;
    if (route < 0 || route >= lanes.Geometry().RouteCount()) return search.best;
    const LaneGeometry& geometry = lanes.Geometry();
    const LaneGeometry::RouteInfo& info = geometry.Info(route);
    const float s = car.LaneMetres();
    for (const ObjectPtr<Car>& entry : lanes.CarsOn(route)) {
        const Car* other = entry.Get();
        if (!other || other == &car) continue;
        const float o = other->LaneMetres();
        if (o > s || (o == s && Before(*other, car))) search.Consider(*other, o - s);
    }
    // Routes from the same point run together until they part.
    if (info.from >= 0) {
        for (const int sibling : geometry.RoutesFrom(info.from)) {
            if (sibling == route) continue;
            const float parting = geometry.PartingMetres(sibling, route);
            for (const ObjectPtr<Car>& entry : lanes.CarsOn(sibling)) {
                const Car* other = entry.Get();
                if (!other || other == &car) continue;
                const float o = other->LaneMetres();
                if (o - other->halfLength >= parting || s - car.halfLength >= parting) continue;
                if (o > s || (o == s && Before(*other, car))) search.Consider(*other, o - s);
            }
        }
    }
    const float toEnd = info.length - s;
    ForEachMerging(lanes, route, [&](const Car& other, float theirs) {
        if (theirs < toEnd || (theirs == toEnd && Before(other, car)))
            search.Consider(other, toEnd - theirs);
    });
    if (toEnd >= lookMetres || info.to < 0) return search.best;
    const int next = car.nextRoute;
    for (const int ahead : geometry.RoutesFrom(info.to)) {
        const float parting = next >= 0 && ahead != next ? geometry.PartingMetres(ahead, next)
                                                         : geometry.Info(ahead).length + 1.0f;
        for (const ObjectPtr<Car>& entry : lanes.CarsOn(ahead)) {
            const Car* other = entry.Get();
            if (!other || other == &car) continue;
            const float o = other->LaneMetres();
            if (o - other->halfLength < parting) search.Consider(*other, toEnd + o);
        }
    }
    if (next < 0) return search.best;
    const LaneGeometry::RouteInfo& nextInfo = geometry.Info(next);
    const float toNextEnd = toEnd + nextInfo.length;
    if (toNextEnd >= lookMetres || nextInfo.to < 0) return search.best;
    for (const int after : geometry.RoutesFrom(nextInfo.to)) {
        for (const ObjectPtr<Car>& entry : lanes.CarsOn(after)) {
            const Car* other = entry.Get();
            if (!other || other == &car) continue;
            const float o = other->LaneMetres();
            if (o - other->halfLength < kNearStartMetres) search.Consider(*other, toNextEnd + o);
        }
    }
    return search.best;
}

template <class Car>
float RoomBehind(const Car& car, const TrafficLanesOf<Car>& lanes, float lookMetres) {
    const int route = car.laneRoute;
    if (route < 0 || route >= lanes.Geometry().RouteCount()) return 0.0f;
    const LaneGeometry& geometry = lanes.Geometry();
    const float s = car.LaneMetres();
    float room = lookMetres;
    const auto consider = [&](const Car& other, float metres) {
        room = std::min(room, metres - other.halfLength - car.halfLength);
    };
    for (const ObjectPtr<Car>& entry : lanes.CarsOn(route)) {
        const Car* other = entry.Get();
        if (other && other != &car && other->LaneMetres() <= s)
            consider(*other, s - other->LaneMetres());
    }
    // A lane merging into this one, its car nearer the end farther back.
    const LaneGeometry::RouteInfo& info = geometry.Info(route);
    const float toEnd = info.length - s;
    ForEachMerging(lanes, route, [&](const Car& other, float theirs) {
        if (theirs >= toEnd) consider(other, theirs - toEnd);
    });
    const int from = info.from;
    for (const int behind : geometry.RoutesInto(from)) {
        for (const ObjectPtr<Car>& entry : lanes.CarsOn(behind)) {
            const Car* other = entry.Get();
            if (other && other != &car)
                consider(*other, s + geometry.Info(behind).length - other->LaneMetres());
        }
    }
    return std::max(0.0f, room);
}

template LeaderOf<VehicleAIControlHigh> FindLeader(const VehicleAIControlHigh&, const TrafficLanes&,
                                                   float);
template LeaderOf<VehicleAIControl> FindLeader(const VehicleAIControl&, const RouteMapLanes&,
                                               float);
template float RoomBehind(const VehicleAIControlHigh&, const TrafficLanes&, float);

bool LaneChangeClear(const VehicleAIControlHigh& car, int change, const TrafficLanes& lanes) {
    const LaneGeometry& geometry = lanes.Geometry();
    if (change < 0 || change >= geometry.RouteCount()) return false;
    const LaneGeometry::RouteInfo& info = geometry.Info(change);
    if (info.oppositeChange >= 0 && !lanes.CarsOn(info.oppositeChange).empty()) return false;
    if (info.to < 0) return true;
    // The car is where the change starts.
    constexpr float s = 0.0f;
    for (const int into : geometry.RoutesInto(info.to)) {
        if (into == change || geometry.Info(into).throughNode) continue;
        for (const ObjectPtr<VehicleAIControlHigh>& entry : lanes.CarsOn(into)) {
            const VehicleAIControlHigh* other = entry.Get();
            if (!other) continue;
            // Both lanes start level with each other at the node.
            const float ahead = other->LaneMetres() - s;
            const float reach = other->halfLength + car.halfLength + kChangeAlongsideMetres;
            if (ahead > -reach && ahead < reach) return false;
            if (ahead <= -reach &&
                -ahead - reach < (other->SpeedMps() - car.SpeedMps()) * kChangeBehindSeconds)
                return false;
        }
        // Cars about to start along the other lane come through the node,
        // and before it along the street leading there.
        if (ComingUpBehind(car, geometry.Info(into).from, lanes, 0.0f, kChangeBehindRoutes))
            return false;
    }
    return true;
}

}  // namespace TrafficDetail
