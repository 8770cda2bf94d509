#pragma once
#include <vector>

#include "roads/OrvRoadManager.h"

namespace RoadDetail {

class OpenList;

/// One run of the road network's best-first search, a step at a time, over
/// the manager's shared open list. Calculate runs the steps to completion;
/// getShortestPath spreads them over frames.
///
/// Each step takes the open node with the smallest priority (first of
/// equals); if it is the target the search is over, otherwise it is removed
/// and each route of its point adds a child (priority = the node's plus the
/// straight distance from the route's end to the target) unless the list
/// holds that point already or it is the node's own point; then the oldest
/// nodes are dropped down to the cap. There is no closed set.
class PathSearch {
public:
    enum class Status { Searching, Found, Failed };

    PathSearch(const OrvRoadManager& roads, OpenList& open) : roads_(roads), open_(open) {}

    /// Empties the open list and puts the start node in it.
    void Start(int from, int to);
    /// One iteration; `maxOpen` is the open-list cap.
    Status Step(int maxOpen);
    /// The path found, from the target back to the start.
    std::vector<int> Path() const;

private:
    void Expand(int node);

    const OrvRoadManager& roads_;
    OpenList& open_;
    int to_ = -1;
    int found_ = -1;
};

}  // namespace RoadDetail
