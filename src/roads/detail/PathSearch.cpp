/*
 * Runs the search on ids of the open list's store: Start seeds it, repeated Step calls advance it,
 * and Path follows the previous ids back after Found. The open list is borrowed, so another search
 * must not start on it before Path is read.
 */
#include "roads/detail/PathSearch.h"

#include "roads/detail/OpenList.h"
#include "roads/detail/RoadMath.h"

namespace RoadDetail {

void PathSearch::Start(int from, int to) {
    to_ = to;
    found_ = -1;
    open_.Clear(roads_.PointCount());
    open_.Add(OrvRoadManager::AStarNode{
        from, -1, RoadMath::Distance(roads_.Point(from).position, roads_.Point(to).position)});
}

PathSearch::Status PathSearch::Step(int maxOpen) {
    const int node = open_.Min();
    if (node < 0) return Status::Failed;
    if (open_.Node(node).navPoint == to_) {
        found_ = node;
        return Status::Found;
    }
    open_.Remove(node);
    Expand(node);
    open_.RemoveOldestWhileAbove(maxOpen);
    return Status::Searching;
}

void PathSearch::Expand(int node) {
    // Copied because Add can reallocate the store while the loop runs.
    const OrvRoadManager::AStarNode current = open_.Node(node);
    const glm::vec3 goal = roads_.Point(to_).position;
    for (const OrvRoadManager::NavigationRoute& route : roads_.Next(current.navPoint)) {
        // A route whose end matches no point leads nowhere (never in a baked network).
        const int target = route.toPoint;
        if (target < 0 || target == current.navPoint || open_.Contains(target)) continue;
        // Remaining distances add up along the path: a parent at 16 and a route ending 2 from the
        // goal give 18.
        open_.Add(OrvRoadManager::AStarNode{
            target, node, current.aStarDist + RoadMath::Distance(route.to, goal)});
    }
}

std::vector<int> PathSearch::Path() const {
    std::vector<int> path;
    for (int at = found_; at >= 0; at = open_.Node(at).previous) {
        path.push_back(open_.Node(at).navPoint);
    }
    return path;
}

}  // namespace RoadDetail
