#include "roads/detail/OpenList.h"

#include <algorithm>

namespace RoadDetail {

namespace {
const auto kLater = [](const auto& a, const auto& b) { return a.After(b); };
}  // namespace

void OpenList::Clear(int pointCount) {
    heap_.clear();
    nextOrder_ = 0;
    if (static_cast<int>(slots_.size()) != pointCount || search_ == UINT32_MAX) {
        slots_.assign(static_cast<std::size_t>(pointCount), Slot{});
        search_ = 0;
    }
    ++search_;
}

bool OpenList::Improves(int point, double lengthMetres) const {
    if (!Reached(point)) return true;
    const Slot& slot = slots_[static_cast<std::size_t>(point)];
    return slot.settledIn != search_ && lengthMetres < slot.length;
}

void OpenList::Reach(int point, int previous, double lengthMetres, double priority) {
    Slot& slot = slots_[static_cast<std::size_t>(point)];
    slot.length = lengthMetres;
    slot.previous = previous;
    slot.reachedIn = search_;
    heap_.push_back(Entry{priority, nextOrder_++, point, lengthMetres});
    std::push_heap(heap_.begin(), heap_.end(), kLater);
}

int OpenList::TakeMin() {
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), kLater);
        const Entry entry = heap_.back();
        heap_.pop_back();
        Slot& slot = slots_[static_cast<std::size_t>(entry.point)];
        if (slot.settledIn == search_ || entry.length != slot.length) continue;
        slot.settledIn = search_;
        return entry.point;
    }
    return -1;
}

bool OpenList::Settled(int point) const {
    return slots_[static_cast<std::size_t>(point)].settledIn == search_;
}

}  // namespace RoadDetail
