#include "roads/detail/PathSearch.h"

#include "roads/detail/OpenList.h"

namespace RoadDetail {

namespace {
/// The straight-line estimate is scaled by this: curves of straight routes
/// are as long as their chord, give or take the rounding of their samples.
constexpr double kEstimateScale = 1.0 - 1e-5;
}  // namespace

void PathSearch::Start(int from, int to) {
    to_ = to;
    goal_ = glm::dvec3(roads_.Point(to).position);
    open_.Clear(roads_.PointCount());
    open_.Reach(from, -1, 0.0, Estimate(from));
}

double PathSearch::Estimate(int point) const {
    return glm::distance(glm::dvec3(roads_.Point(point).position), goal_) * kEstimateScale;
}

PathSearch::Status PathSearch::Step() {
    const int point = open_.TakeMin();
    if (point < 0) return Status::Failed;
    if (point == to_) return Status::Found;
    Expand(point);
    return Status::Searching;
}

void PathSearch::Expand(int point) {
    const double length = open_.Length(point);
    const OrvRoadManager::NavigationPoint& from = roads_.Point(point);
    for (int r = from.firstRoute; r < from.firstRoute + from.routeCount; ++r) {
        // A route whose end matches no point leads nowhere (never in a baked network).
        const int target = roads_.Route(r).toPoint;
        if (target < 0 || target == point) continue;
        const double way = length + static_cast<double>(roads_.RouteLength(r));
        if (!open_.Improves(target, way)) continue;
        open_.Reach(target, point, way, way + Estimate(target));
    }
}

std::vector<int> PathSearch::Path() const {
    std::vector<int> path;
    for (int at = to_; at >= 0; at = open_.Previous(at))
        path.push_back(at);
    return path;
}

}  // namespace RoadDetail
