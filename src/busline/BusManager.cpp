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
    const auto routes = roads.Next(from);
    for (const OrvRoadManager::NavigationRoute& route : routes) {
        if (route.toPoint == to) return roads.RouteIndex(route);
    }
    return -1;
}

/// The leg between two stops' nearest points, or nothing without a path.
std::optional<BakedBusStops::Leg> MeasureLeg(OrvRoadManager& roads, int fromPoint, int toPoint) {
    std::optional<std::vector<int>> path = roads.Calculate(fromPoint, toPoint);
    if (!path || path->empty()) return std::nullopt;
    std::reverse(path->begin(), path->end());
    BakedBusStops::Leg leg;
    leg.points = std::move(*path);
    for (std::size_t i = 0; i + 1 < leg.points.size(); ++i) {
        const int route = RouteBetween(roads, leg.points[i], leg.points[i + 1]);
        if (route < 0) return std::nullopt;
        leg.routes.push_back(route);
        leg.distance += BusManager::RouteLength(roads, route);
    }
    return leg;
}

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

float BusManager::RouteLength(const OrvRoadManager& roads, int route) {
    const OrvRoadManager::NavigationRoute& navigation = roads.Route(route);
    glm::vec3 previous = roads.Curve(navigation).startPoint;
    float length = 0.0f;
    for (const glm::vec3& sample : roads.Samples(navigation)) {
        length += glm::distance(previous, sample);
        previous = sample;
    }
    return length;
}

bool BusManager::Bake(const CityLines& lines, OrvRoadManager& roads, BakedBusStops& out,
                      std::string& error) {
    BakedBusStops legs;
    if (!lines.stops.empty() && roads.PointCount() == 0) {
        error = "the city has stops but no navigation points";
        return false;
    }
    for (const CityLines::Stop& stop : lines.stops)
        legs.stops.push_back({stop.name, roads.GetNearestPoints(stop.position, 1).front(), {}});
    for (std::size_t from = 0; from < legs.stops.size(); ++from) {
        for (std::size_t to = 0; to < legs.stops.size(); ++to) {
            if (from == to) continue;
            std::optional<BakedBusStops::Leg> leg =
                MeasureLeg(roads, legs.stops[from].point, legs.stops[to].point);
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
