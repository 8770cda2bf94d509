#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "roads/detail/RouteGraph.h"

namespace RoadDetail {

class OpenList;

/// One run of the road network's path search, a step at a time, over the
/// manager's shared open list. Calculate runs the steps to completion;
/// getShortestPath spreads them over frames.
///
/// The search is A*: the length of a way is the length of its routes'
/// curves, and a point's priority is the length of the way to it plus its
/// straight distance to the target (a curve is never shorter than the
/// straight line, so the estimate never overshoots). Each step takes the
/// open point with the smallest priority (the first added of equals); if it
/// is the target the search is over, otherwise the point is settled and
/// each of its routes, in order, reaches its end point by a shorter way
/// than any found before (an equally short way keeps the first). A settled
/// point is never expanded again, so a search ends after at most one step
/// per point, with the shortest way whenever the target can be reached.
///
/// (A search that ranked by straight distances alone, kept no settled set
/// and capped its open list lost the way on large cities and sent the bus
/// the long way round; this one finds the same ways as Dijkstra's.)
class PathSearch {
public:
    enum class Status { Searching, Found, Failed };

    PathSearch(const RouteGraph& graph, OpenList& open) : graph_(graph), open_(open) {}

    /// Empties the open list and puts the start point in it.
    void Start(int from, int to);
    /// One iteration.
    Status Step();
    /// The path found, from the target back to the start.
    std::vector<int> Path() const;

private:
    void Expand(int point);
    /// The estimate of the rest of the way from `point`, metres: its
    /// straight distance to the target, trimmed by a hair so that rounding
    /// never lets it exceed a route's curve.
    double Estimate(int point) const {
        return glm::distance(glm::dvec3(graph_.Position(point)), goal_) * kEstimateScale;
    }
    /// The straight-line estimate is scaled by this: curves of straight
    /// routes are as long as their chord, give or take the rounding of their
    /// samples.
    static constexpr double kEstimateScale = 1.0 - 1e-5;

    const RouteGraph& graph_;
    OpenList& open_;
    int to_ = -1;
    glm::dvec3 goal_{0.0};
};

}  // namespace RoadDetail
