/*
 * Keeps the search's open nodes in an append-only store, with a flag per node, a heap for the
 * minimum and a table from point to id. Removal only flips the flag and clears the table entry;
 * Min discards stale heap entries when they surface. Clear must run first, since it sizes the
 * table that Add and Contains index unchecked.
 */
#include "roads/detail/OpenList.h"

#include <algorithm>

namespace RoadDetail {

void OpenList::Clear(int pointCount) {
    // Resets just the entries the last search touched, so it has to run before nodes_ is emptied.
    for (const AStarNode& node : nodes_) {
        if (node.navPoint >= 0 && node.navPoint < static_cast<int>(listedOfPoint_.size())) {
            listedOfPoint_[static_cast<std::size_t>(node.navPoint)] = -1;
        }
    }
    if (static_cast<int>(listedOfPoint_.size()) != pointCount) {
        listedOfPoint_.assign(static_cast<std::size_t>(pointCount), -1);
    }
    nodes_.clear();
    listed_.clear();
    heap_.clear();
    oldest_ = 0;
    count_ = 0;
}

namespace {
const auto kLater = [](const auto& a, const auto& b) { return a > b; };
}  // namespace

int OpenList::Add(const AStarNode& node) {
    const int id = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    listed_.push_back(1);
    listedOfPoint_[static_cast<std::size_t>(node.navPoint)] = id;
    heap_.push_back(Ranked{node.aStarDist, id});
    std::push_heap(heap_.begin(), heap_.end(), kLater);
    ++count_;
    return id;
}

bool OpenList::Contains(int point) const {
    return listedOfPoint_[static_cast<std::size_t>(point)] >= 0;
}

int OpenList::Min() {
    // Nodes taken out or dropped as oldest are still in the heap; skip them here.
    while (!heap_.empty() && !listed_[static_cast<std::size_t>(heap_.front().id)]) {
        std::pop_heap(heap_.begin(), heap_.end(), kLater);
        heap_.pop_back();
    }
    return heap_.empty() ? -1 : heap_.front().id;
}

void OpenList::Remove(int id) {
    char& listed = listed_[static_cast<std::size_t>(id)];
    if (!listed) return;
    listed = 0;
    listedOfPoint_[static_cast<std::size_t>(nodes_[static_cast<std::size_t>(id)].navPoint)] = -1;
    --count_;
}

void OpenList::RemoveOldestWhileAbove(int cap) {
    while (count_ > std::max(cap, 0)) {
        // Ids grow in order of adding, so oldest_ never needs to move back; a positive count_
        // guarantees a listed id ahead.
        while (!listed_[static_cast<std::size_t>(oldest_)])
            ++oldest_;
        Remove(oldest_);
    }
}

}  // namespace RoadDetail
