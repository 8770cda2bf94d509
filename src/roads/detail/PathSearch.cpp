/*
 * Runs an A* search over the route graph: Start seeds the open list, repeated Step calls settle a
 * point each until the target comes up or nothing is open, and Path then follows the previous
 * links back.
 */
#include "roads/detail/PathSearch.h"

#include "roads/detail/OpenList.h"

namespace RoadDetail {

void PathSearch::Start(int from, int to) {
    to_ = to;
    // Set before the Reach below, because Estimate(from) measures to goal_.
    goal_ = glm::dvec3(graph_.Position(to));
    open_.Clear(graph_.PointCount());
    open_.Reach(from, -1, 0.0, Estimate(from));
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
    for (const RouteGraph::Edge& edge : graph_.Edges(point)) {
        const double way = length + static_cast<double>(edge.metres);
        if (!open_.Improves(edge.to, way)) continue;
        open_.Reach(edge.to, point, way, way + Estimate(edge.to));
    }
}

std::vector<int> PathSearch::Path() const {
    std::vector<int> path;
    // The walk ends at the start, whose previous point Start recorded as -1.
    for (int at = to_; at >= 0; at = open_.Previous(at))
        path.push_back(at);
    return path;
}

}  // namespace RoadDetail
