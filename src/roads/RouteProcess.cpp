/*
 * Searches the road manager's points by brute force, spreading the work over frames or physics
 * steps. One routine walks depth first from a given way to a target, recording each path it
 * completes and remembering the shortest; the other picks the shortest from a list of finished
 * routes. Both measure with the same straight-line sum and raise a done flag at the end, which is
 * what a caller has to wait for before reading the results.
 */
#include "roads/RouteProcess.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Component.h"
#include "platform/runtime/Waits.h"
#include "roads/OrvRoadManager.h"
#include "roads/detail/RoadMath.h"

namespace {
constexpr int kRoutesPerStep = 20;
}  // namespace

RouteProcess::RouteProcess(const OrvRoadManager& roads, Component* ownerComponent)
    : owner(ownerComponent), roads_(roads) {}

// Adds the distances between successive points: points at 0, 3 and 7 m on a line give 3 + 4 = 7. A
// path of fewer than two points measures 0.
float RouteProcess::PathLength(const std::vector<int>& path) const {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
        length +=
            RoadMath::Distance(roads_.Point(path[i - 1]).position, roads_.Point(path[i]).position);
    }
    return length;
}

// `from` is taken by value because the routine outlives the call: it keeps its own copy across the
// waits and uses it as the search stack.
Routine RouteProcess::getShortestPath(std::vector<int> from, int to,
                                      int allowedLoopIterationCountByFrame,
                                      int loopIterationLimit) {
    getAllPathsIsDone = false;
    getShortestPathResult.reset();
    if (from.empty()) {
        getAllPathsIsDone = true;
        co_return;
    }
    std::vector<int> onStack(static_cast<std::size_t>(roads_.PointCount()), 0);
    // Runs parallel to `from`: `lengths[i]` is the length of the way from the first point to point
    // i. The two must be pushed and popped together.
    std::vector<float> lengths{0.0f};
    for (std::size_t i = 0; i < from.size(); ++i) {
        ++onStack[static_cast<std::size_t>(from[i])];
        if (i > 0) lengths.push_back(lengths.back() + PathLength({from[i - 1], from[i]}));
    }
    // The first level does not pop its point, so the way passed in stays whole and `from.back()`
    // always has something to return.
    std::vector<SnapShotStruct> snapshots{SnapShotStruct{0, false}};
    float best = std::numeric_limits<float>::infinity();
    const int perFrame = std::max(1, allowedLoopIterationCountByFrame);
    for (int steps = 1; !snapshots.empty() && steps <= loopIterationLimit; ++steps) {
        if (steps % perFrame == 0) co_await EndOfFrame();
        // Taken afresh on each step, since pushing a level may move the vector's storage and leave
        // an older reference dangling.
        SnapShotStruct& level = snapshots.back();
        const int top = from.back();
        const auto routes = roads_.Next(top);
        if (level.loopIndex >= static_cast<int>(routes.size())) {
            if (level.shouldPop) {
                --onStack[static_cast<std::size_t>(top)];
                from.pop_back();
                lengths.pop_back();
            }
            snapshots.pop_back();
            continue;
        }
        // The index moves on before the target is examined, so the level resumes at its next route
        // whether this one is skipped, completes a path or is descended into.
        const int target = routes[static_cast<std::size_t>(level.loopIndex++)].toPoint;
        if (target < 0 || onStack[static_cast<std::size_t>(target)] > 0) continue;
        const float length = lengths.back() + PathLength({top, target});
        if (target == to) {
            // Built backwards: with `from` = 4, 7 and target 9 the path is 9, 7, 4. The target is
            // never pushed, so no path runs on through it.
            std::vector<int> path(from.rbegin(), from.rend());
            path.insert(path.begin(), target);
            if (length < best) {
                best = length;
                getShortestPathResult = path;
            }
            getAllPathsResult.push_back(std::move(path));
            ++getAllPathsCount;
            continue;
        }
        from.push_back(target);
        lengths.push_back(length);
        ++onStack[static_cast<std::size_t>(target)];
        snapshots.push_back(SnapShotStruct{0, true});
    }
    // Also reached when the step limit cuts the search short, so the flag means stopped, not that
    // every path was tried.
    getAllPathsIsDone = true;
}

Routine RouteProcess::getShortestWay(std::vector<std::vector<int>> routes, bool rewerseArray) {
    getShortestWayIsDone = false;
    float best = std::numeric_limits<float>::infinity();
    std::vector<int> shortest;
    for (std::size_t i = 0; i < routes.size(); ++i) {
        const float length = PathLength(routes[i]);
        // The strict comparison keeps the earlier of two equally long routes.
        if (length < best) {
            best = length;
            shortest = routes[i];
        }
        // Counting from `i + 1` puts the first wait after the 20th route instead of after the
        // first.
        if ((i + 1) % kRoutesPerStep == 0) co_await NextFixedStep();
    }
    if (rewerseArray) std::reverse(shortest.begin(), shortest.end());
    getShortestWayResult = std::move(shortest);
    getShortestWayIsDone = true;
}
