/*
 * Answers nearest-point questions by letting a PointGrid hand out points from near to far and
 * filtering them in a callback. The callback's result steers the walk: true asks for the next
 * point, false ends it. The weighted query first tries the road the caller suggests, then the
 * curves leaving nearby points, and last falls back to plain distance. The car query scans all
 * points once to learn which heading is achievable before it walks the grid. Where a single point
 * is asked for, -1 means that none fits.
 */
#include "roads/detail/NavigationQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/runtime/Transform.h"
#include "roads/detail/PointGrid.h"

namespace RoadDetail {

namespace {
/// A car only joins the road when some IN point lies within this many
/// degrees of its heading.
constexpr float kJoinHeadingDegrees = 20.0f;
/// How far off that best heading the chosen point may be, degrees.
constexpr float kJoinHeadingSlackDegrees = 30.0f;
// Starting value of the minimum search; being above kJoinHeadingDegrees, it fails the join test
// unless some point lowers it.
constexpr float kNoAngleYet = 180.0f;

// Drops the height, so a slope between car and point does not add to the heading angle.
glm::vec2 Flat(const glm::vec3& v) {
    return glm::vec2(v.x, v.z);
}

/// The first route of `from` leading to the position of `to`, or null.
const OrvRoadManager::NavigationRoute* RouteBetween(const OrvRoadManager& roads, int from, int to) {
    // Routes are matched by end position rather than by toPoint, and the first match in route
    // order wins.
    for (const OrvRoadManager::NavigationRoute& route : roads.Next(from)) {
        if (RoadMath::SamePosition(route.to, roads.Point(to).position)) return &route;
    }
    return nullptr;
}
}  // namespace

bool Contains(std::span<const int> points, int point) {
    return std::find(points.begin(), points.end(), point) != points.end();
}

std::vector<int> NearestPoints(const PointGrid& grid, const glm::vec3& point, int limit) {
    std::vector<int> nearest;
    if (limit <= 0) return nearest;
    // The test runs after the push, so the walk ends on the point that fills the list; the early
    // return above keeps a limit of 0 from yielding one point.
    grid.VisitNearest(point, [&](int index, float) {
        nearest.push_back(index);
        return static_cast<int>(nearest.size()) < limit;
    });
    return nearest;
}

std::vector<int> NearestPointsFiltered(const PointGrid& grid, const OrvRoadManager& roads,
                                       const glm::vec3& point, int limit, bool requireAiEnabled,
                                       std::span<const int> notPoints) {
    std::vector<int> kept;
    if (limit <= 0) return kept;
    float lastKept = 0.0f;
    // Disabled and excluded points return before lastKept is set, so they do not use up their
    // distance. With points 4 and 7 both 5.0 away and 4 in notPoints, 7 is still kept.
    grid.VisitNearest(point, [&](int index, float distance) {
        if (requireAiEnabled && !roads.Point(index).isAIEnabled) return true;
        // Points come nearest first, so a kept point at the same distance
        // can only be the last one kept.
        if (!kept.empty() && distance == lastKept) return true;
        if (Contains(notPoints, index)) return true;
        kept.push_back(index);
        lastKept = distance;
        return static_cast<int>(kept.size()) < limit;
    });
    return kept;
}

int NearestNotExcluded(const PointGrid& grid, const glm::vec3& point,
                       std::span<const int> notPoints) {
    int found = -1;
    bool anyKept = false;
    float lastKept = 0.0f;
    grid.VisitNearest(point, [&](int index, float distance) {
        // Unlike NearestPointsFiltered, the distance is claimed before the exclusion test. With
        // points 4 and 7 both 5.0 away and 4 excluded, 7 is skipped as well and the walk goes on
        // to the next distance.
        if (anyKept && distance == lastKept) return true;
        anyKept = true;
        lastKept = distance;
        if (Contains(notPoints, index)) return true;
        found = index;
        return false;
    });
    return found;
}

int NearestPointByWeight(const PointGrid& grid, const OrvRoadManager& roads,
                         const glm::vec3& position, const glm::vec3& direction,
                         float acceptedRoadDirectionAngle, int limit,
                         std::span<const int> notPoints, std::span<const int> suggestedRoad,
                         float suggestedRoadDistanceTolerantion) {
    const float maxAngle = acceptedRoadDirectionAngle;
    float best = std::numeric_limits<float>::max();
    int result = -1;

    // The list is read from its back: the route runs from the last entry to the one before it,
    // matching the goal-first order PathSearch::Path returns. Fewer than two entries give no route
    // to test.
    if (suggestedRoad.size() >= 2) {
        const int last = suggestedRoad[suggestedRoad.size() - 1];
        const int previous = suggestedRoad[suggestedRoad.size() - 2];
        const OrvRoadManager::NavigationRoute* route = RouteBetween(roads, last, previous);
        if (route &&
            RoadMath::AngleDegrees(direction, route->to - roads.Point(last).position) < maxAngle) {
            ForEachNearSegment(roads.Samples(*route), position,
                               [&](const glm::vec3& a, const glm::vec3& b) {
                                   const float h = RoadMath::DistanceToSegment(position, a, b);
                                   if (h >= best || Contains(notPoints, route->toPoint)) return;
                                   result = route->toPoint;
                                   best = h;
                               });
        }
    }
    // Without a hit, best is still the largest float and the search goes on. A hit beyond the
    // tolerance is not dropped: its distance stays in best, and the candidates below have to beat
    // it.
    if (best <= suggestedRoadDistanceTolerantion) return result;

    for (int candidate : NearestPointsFiltered(grid, roads, position, limit, false, notPoints)) {
        const glm::vec3& from = roads.Point(candidate).position;
        for (const OrvRoadManager::NavigationRoute& route : roads.Next(candidate)) {
            if (RoadMath::AngleDegrees(direction, route.to - from) >= maxAngle) continue;
            ForEachNearSegment(
                roads.Samples(route), position, [&](const glm::vec3& a, const glm::vec3& b) {
                    const float h = RoadMath::DistanceToSegment(position, a, b);
                    if (h >= best || Contains(notPoints, route.toPoint)) return;
                    result = route.toPoint;
                    // The angle share is added to the stored best, while the next segment is
                    // compared by its bare distance. With maxAngle 40, a segment 2.0 away and 10
                    // degrees off stores 2.25, so a later one at 2.1 still replaces it.
                    best = h + std::abs(RoadMath::AngleDegrees(direction, b - a)) / maxAngle;
                });
        }
    }
    if (result >= 0) return result;
    // Reached when no route passes the angle test with an allowed end point; direction plays no
    // part in this fallback.
    return NearestNotExcluded(grid, position, notPoints);
}

int NearestPointForCar(const PointGrid& grid, const OrvRoadManager& roads,
                       const Transform& aiTransform, std::span<const int> notPoints) {
    const glm::vec3 carPosition = aiTransform.Position();
    const glm::vec2 heading = Flat(aiTransform.Forward());
    float smallest = kNoAngleYet;
    bool anyPoint = false;
    // This pass ignores notPoints, so an excluded point can still set the smallest angle and with
    // it the limit used below.
    for (const OrvRoadManager::NavigationPoint& point : roads.Points()) {
        if (!point.isAIEnabled || point.navigationType != OrvRoadManager::NodeType::IN) continue;
        anyPoint = true;
        smallest =
            std::min(smallest, RoadMath::AngleDegrees(heading, Flat(point.position - carPosition)));
    }
    if (!anyPoint || smallest > kJoinHeadingDegrees) return -1;

    // The limit follows the best angle: a smallest angle of 12 accepts points under 42 degrees,
    // while 25 has already returned -1 above.
    const float accepted = smallest + kJoinHeadingSlackDegrees;
    int found = -1;
    grid.VisitNearest(carPosition, [&](int index, float) {
        const OrvRoadManager::NavigationPoint& point = roads.Point(index);
        if (!point.isAIEnabled || point.navigationType != OrvRoadManager::NodeType::IN) return true;
        if (Contains(notPoints, index)) return true;
        // In the car's own space forward is +z, so the angle is taken against that axis. Height
        // counts here, unlike in the first pass.
        const glm::vec3 local = aiTransform.InverseTransformPoint(point.position);
        if (RoadMath::AngleDegrees(glm::vec3(0.0f, 0.0f, 1.0f), local) >= accepted) return true;
        found = index;
        return false;
    });
    return found;
}

}  // namespace RoadDetail
