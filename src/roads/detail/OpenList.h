#pragma once
#include <vector>

#include "roads/OrvRoadManager.h"

namespace RoadDetail {

/// The open list of the path search. It behaves exactly like a plain list
/// of nodes in the order they were added — the smallest priority is the
/// first of equals in that order, the oldest are dropped from the front,
/// and a point is in the list at most once — but finds the minimum, tests
/// for a point and drops the oldest in logarithmic or constant time.
///
/// Every node ever added stays in the store until `Clear`, so a path can
/// be read back through the `previous` links of nodes already removed.
class OpenList {
public:
    using AStarNode = OrvRoadManager::AStarNode;

    /// Empties the list and the store; `pointCount` sizes the point table.
    void Clear(int pointCount);
    /// Appends a node; returns its id in the store.
    int Add(const AStarNode& node);
    /// The list holds a node for `point`.
    bool Contains(int point) const;
    int Count() const { return count_; }
    /// The node with the smallest priority (first of equals), or -1 when empty.
    int Min();
    /// Takes a listed node out of the list (it stays in the store).
    void Remove(int id);
    /// Drops the oldest nodes until at most `cap` remain.
    void RemoveOldestWhileAbove(int cap);
    const AStarNode& Node(int id) const { return nodes_[static_cast<std::size_t>(id)]; }

private:
    /// A heap entry carries its priority so ordering needs no lookup.
    struct Ranked {
        float priority;
        int id;
        /// Later in the search order: a larger priority, or added later.
        bool operator>(const Ranked& other) const {
            return priority > other.priority || (priority == other.priority && id > other.id);
        }
    };

    std::vector<AStarNode> nodes_;
    std::vector<char> listed_;
    std::vector<Ranked> heap_;
    std::vector<int> listedOfPoint_;
    int oldest_ = 0;
    int count_ = 0;
};

}  // namespace RoadDetail
