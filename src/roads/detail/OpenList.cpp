/*
 * Starts a search by outdating the last one's slots, seldom rewriting them.
 */
#include "roads/detail/OpenList.h"

namespace RoadDetail {

void OpenList::Clear(int pointCount) {
    heap_.clear();
    nextOrder_ = 0;
    if (static_cast<int>(slots_.size()) != pointCount || search_ >= kLastSearch) {
        slots_.assign(static_cast<std::size_t>(pointCount), Slot{});
        search_ = 0;
    }
    // At least 1 now, so fresh slots (state 0) stay below `Open()`, 2 or more.
    ++search_;
}

}  // namespace RoadDetail
