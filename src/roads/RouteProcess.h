#pragma once
#include <optional>
#include <vector>

#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Routine.h"

class Component;
class OrvRoadManager;

/// Exhaustive searches over the navigation points, as timed routines. Kept
/// for the route tools; nothing in the game calls it.
///
/// The owner starts the routines (`owner->StartRoutine(p.getShortestPath(…))`)
/// and keeps this object alive while they run. Paths are point indices.
class RouteProcess {
public:
    /// Where a level of the depth-first search resumes.
    struct SnapShotStruct {
        /// The next route of the level's point to try.
        int loopIndex = 0;
        /// Leaving the level takes its point off the stack.
        bool shouldPop = false;
    };

    /// Every path found by getShortestPath, target first.
    std::vector<std::vector<int>> getAllPathsResult;
    /// The shortest of them, target first; nothing for an empty start.
    std::optional<std::vector<int>> getShortestPathResult;
    /// The shortest of the routes given to getShortestWay.
    std::vector<int> getShortestWayResult;
    bool getAllPathsIsDone = false;
    bool getShortestWayIsDone = false;
    int getAllPathsCount = 0;
    /// The component that runs the routines.
    ObjectPtr<Component> owner;
    /// Another process (authored; not read).
    RouteProcess* rOwner = nullptr;

    RouteProcess(const OrvRoadManager& roads, Component* owner);

    /// Depth-first search from the top of `from` (the last element; the
    /// points below it are the way so far) to `to`, never visiting a point
    /// twice on one path; the running length is the sum of straight
    /// distances. Waits for the end of the frame every
    /// `allowedLoopIterationCountByFrame` steps and stops after
    /// `loopIterationLimit` steps or when nothing is left to try.
    Routine getShortestPath(std::vector<int> from, int to, int allowedLoopIterationCountByFrame,
                            int loopIterationLimit);
    /// The route of `routes` with the smallest length (reversed with
    /// `rewerseArray`); waits for the next physics step after every 20 routes.
    Routine getShortestWay(std::vector<std::vector<int>> routes, bool rewerseArray);

private:
    float PathLength(const std::vector<int>& path) const;
    const OrvRoadManager& roads_;
};
