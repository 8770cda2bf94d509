#include "busline/BusManager.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "busline/BakedBusStops.h"
#include "busline/CityLines.h"
#include "roads/BakedJsonWriter.h"
#include "roads/OrvRoadManager.h"
#include "roads/RouteMapTraffic.h"

namespace {

/// The route from `from` to the next point of a path, or -1.
int RouteBetween(const OrvRoadManager& roads, int from, int to) {
    // When several routes lead to the same point, the first one listed is taken.
    const auto routes = roads.Next(from);
    for (const OrvRoadManager::NavigationRoute& route : routes) {
        if (route.toPoint == to) return roads.RouteIndex(route);
    }
    return -1;
}

/// The leg along `path` (start first), or nothing when it is empty or two
/// of its points are not linked.
std::optional<BakedBusStops::Leg> LegAlong(const OrvRoadManager& roads, std::vector<int> path) {
    if (path.empty()) return std::nullopt;
    BakedBusStops::Leg leg;
    leg.points = std::move(path);
    for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
        const int route = RouteBetween(roads, leg.points[i], leg.points[i + 1]);
        if (route < 0) return std::nullopt;
        leg.routes.push_back(route);
        leg.distance += roads.RouteLength(route);
    }
    return leg;
}

/// Per point, the points whose route into it keeps to its lane (is no lane
/// change), in point order.
std::vector<std::vector<int>> LaneArrivals(const OrvRoadManager& roads) {
    std::vector<std::vector<int>> arrivals(static_cast<std::size_t>(roads.PointCount()));
    for (int p = 0; p < roads.PointCount(); ++p) {
        for (const OrvRoadManager::NavigationRoute& route : roads.Next(p)) {
            if (route.toPoint < 0 || route.toPoint == p ||
                route.navigationType == OrvRoadManager::NavigationType::LINECHANGE)
                continue;
            arrivals[static_cast<std::size_t>(route.toPoint)].push_back(p);
        }
    }
    return arrivals;
}

/// The leg between two stops' nearest points, or nothing without a path:
/// the shortest way whose last route keeps to the lane of the stop's point
/// (a leg that changed lanes along the stop's own street would pass beside
/// the bay), else the shortest way of all.
std::optional<BakedBusStops::Leg> MeasureLeg(OrvRoadManager& roads,
                                             const std::vector<std::vector<int>>& arrivals,
                                             int fromPoint, int toPoint) {
    std::optional<BakedBusStops::Leg> best;
    if (fromPoint != toPoint) {
        for (int arrival : arrivals[static_cast<std::size_t>(toPoint)]) {
            std::optional<std::vector<int>> path = roads.Calculate(fromPoint, arrival);
            if (!path || std::find(path->begin(), path->end(), toPoint) != path->end()) continue;
            std::reverse(path->begin(), path->end());
            path->push_back(toPoint);
            std::optional<BakedBusStops::Leg> leg = LegAlong(roads, std::move(*path));
            if (leg && (!best || leg->distance < best->distance)) best = std::move(leg);
        }
        if (best) return best;
    }
    std::optional<std::vector<int>> path = roads.Calculate(fromPoint, toPoint);
    if (!path) return std::nullopt;
    std::reverse(path->begin(), path->end());
    return LegAlong(roads, std::move(*path));
}

// Checks consecutive pairs only: with terminal 0 and stops 2 and 5 it looks up 0 to 2, then 2 to
// 5. The stop numbers must be valid indices into lines.stops.
bool CheckLines(const CityLines& lines, const BakedBusStops& legs, std::string& error) {
    for (const CityLines::Line& line : lines.lines) {
        int from = line.terminal;
        for (int to : line.BusStops()) {
            if (!legs.Find(from, to)) {
                error = "line \"" + line.name + "\": no road from stop \"" +
                        lines.stops[static_cast<std::size_t>(from)].name + "\" to stop \"" +
                        lines.stops[static_cast<std::size_t>(to)].name + "\"";
                return false;
            }
            from = to;
        }
    }
    return true;
}

}  // namespace

bool BusManager::Bake(const CityLines& lines, OrvRoadManager& roads, BakedBusStops& out,
                      std::string& error) {
    BakedBusStops legs;
    if (!lines.stops.empty() && roads.PointCount() == 0) {
        error = "the city has stops but no navigation points";
        return false;
    }
    for (const CityLines::Stop& stop : lines.stops) {
        const std::vector<int> nearest = roads.GetNearestPoints(stop.position, 1);
        if (nearest.empty()) {
            error = "stop \"" + stop.name + "\" has no navigation point near it";
            return false;
        }
        legs.stops.push_back({stop.name, nearest.front(), {}});
    }
    const std::vector<std::vector<int>> arrivals = LaneArrivals(roads);
    for (std::size_t from = 0; from < legs.stops.size(); ++from) {
        for (std::size_t to = 0; to < legs.stops.size(); ++to) {
            if (from == to) continue;
            std::optional<BakedBusStops::Leg> leg =
                MeasureLeg(roads, arrivals, legs.stops[from].point, legs.stops[to].point);
            if (!leg) continue;
            leg->to = static_cast<int>(to);
            legs.stops[from].legs.push_back(std::move(*leg));
        }
    }
    if (!CheckLines(lines, legs, error)) return false;
    out = std::move(legs);
    return true;
}

CityBakePipeline::Step BusManager::BakeStep() {
    // The step's result lives between its run and its write.
    auto legs = std::make_shared<BakedBusStops>();
    CityBakePipeline::Step step;
    step.section = kSection;
    step.run = [legs](CityBakePipeline::Context& context, std::string& error) {
        CityLines lines;
        if (!CityLines::Read(context.city, context.city.name, lines, error)) return false;
        return Bake(lines, context.roads, *legs, error);
    };
    step.write = [legs](const CityBakePipeline::Context&, BakedJsonWriter& writer) {
        BakedBusStops::Write(*legs, writer);
    };
    return step;
}

CityBakePipeline BusManager::GamePipeline() {
    CityBakePipeline pipeline;
    pipeline.AddStep(BakeStep());
    pipeline.AddStep(RouteMapTraffic::BakeStep());
    return pipeline;
}
