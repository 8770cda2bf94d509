#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace RoadDetail {

/// The path search's bookkeeping: for every point reached, the shortest
/// length found to it so far and the point it was reached from, whether it
/// is settled (its length is final), and the open list of points still to
/// expand, ordered by priority.
///
/// The open list is a four-way heap. It yields the smallest priority and,
/// among equal priorities, the entry added first, as a plain list scanned
/// from the front would. A point reached again by a shorter way takes its
/// new priority and counts as added then; its entry moves up the heap (each
/// slot knows where its point's entry is), so the list holds each point once.
///
/// The tables have one slot per point and are kept between searches: a
/// search number marks the slots of the current search, so starting a new
/// one costs nothing however large the network.
class OpenList {
public:
    /// Starts a new search over `pointCount` points: nothing reached.
    void Clear(int pointCount);
    /// Whether `lengthMetres` is shorter than any way to `point` found yet
    /// (always, for a point not reached before). A settled point never is.
    bool Improves(int point, double lengthMetres) const {
        const Slot& slot = slots_[static_cast<std::size_t>(point)];
        return slot.state < Open() || (slot.state == Open() && lengthMetres < slot.length);
    }
    /// Records `point` as reached from `previous` (-1: the start) by
    /// `lengthMetres`, and lists it with `priority`.
    void Reach(int point, int previous, double lengthMetres, double priority);
    /// Takes the listed point with the smallest priority (the first added of
    /// equals) out of the list and settles it; -1 when the list is empty.
    int TakeMin();

    bool Settled(int point) const {
        return slots_[static_cast<std::size_t>(point)].state == Open() + 1;
    }
    /// The shortest length found to a reached point, metres.
    double Length(int point) const { return slots_[static_cast<std::size_t>(point)].length; }
    /// The point a reached point was reached from; -1 for the start.
    int Previous(int point) const { return slots_[static_cast<std::size_t>(point)].previous; }
    /// Points in the list.
    int Count() const { return static_cast<int>(heap_.size()); }

private:
    struct Slot {
        double length = 0.0;
        int previous = -1;
        /// Where the point's entry is in the heap while it is listed.
        std::uint32_t heapIndex = 0;
        /// Twice the number of the search that reached the point, plus one
        /// once it is settled; anything smaller: not reached in this search.
        std::uint32_t state = 0;
    };
    /// The state of a point reached and open in this search.
    std::uint32_t Open() const { return search_ * 2; }
    /// A list entry packed into one number that sorts as the list does:
    /// the priority's bits (a non-negative double orders as its bit pattern),
    /// then the order entries were added in (the first of equal priorities
    /// wins), then the point. One comparison, without branches, orders two.
    using Entry = unsigned __int128;
    static Entry Pack(double priority, std::uint32_t order, int point);
    static int PointOf(Entry entry) { return static_cast<int>(static_cast<std::uint32_t>(entry)); }
    static constexpr std::size_t kArity = 4;
    /// Search numbers go up to this; then the slots start afresh.
    static constexpr std::uint32_t kLastSearch = UINT32_MAX / 2 - 1;

    /// Puts `entry` at `at` and notes it in its point's slot.
    void Place(std::size_t at, Entry entry);
    void SiftUp(std::size_t at);
    /// Refills the top after it was taken, with `moving` (the last entry,
    /// already taken off the end).
    void SiftDown(Entry moving);

    std::vector<Slot> slots_;
    std::vector<Entry> heap_;
    std::uint32_t search_ = 0;
    std::uint32_t nextOrder_ = 0;
};

// The search spends its time here: defined in the header so it inlines.

inline OpenList::Entry OpenList::Pack(double priority, std::uint32_t order, int point) {
    const auto bits = std::bit_cast<std::uint64_t>(priority);
    return (static_cast<Entry>(bits) << 64) | (static_cast<Entry>(order) << 32) |
           static_cast<std::uint32_t>(point);
}

inline void OpenList::Reach(int point, int previous, double lengthMetres, double priority) {
    Slot& slot = slots_[static_cast<std::size_t>(point)];
    const bool listed = slot.state == Open();
    slot.length = lengthMetres;
    slot.previous = previous;
    slot.state = Open();
    const Entry entry = Pack(priority, nextOrder_++, point);
    if (listed) {
        // A shorter way: the entry's priority only falls, so it only rises.
        heap_[slot.heapIndex] = entry;
        SiftUp(slot.heapIndex);
        return;
    }
    heap_.push_back(entry);
    SiftUp(heap_.size() - 1);
}

inline int OpenList::TakeMin() {
    if (heap_.empty()) return -1;
    const Entry top = heap_.front();
    const Entry last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) SiftDown(last);
    const int point = PointOf(top);
    slots_[static_cast<std::size_t>(point)].state = Open() + 1;
    return point;
}

inline void OpenList::Place(std::size_t at, Entry entry) {
    heap_[at] = entry;
    slots_[static_cast<std::size_t>(PointOf(entry))].heapIndex = static_cast<std::uint32_t>(at);
}

inline void OpenList::SiftUp(std::size_t at) {
    const Entry moving = heap_[at];
    while (at > 0) {
        const std::size_t parent = (at - 1) / kArity;
        if (!(moving < heap_[parent])) break;
        Place(at, heap_[parent]);
        at = parent;
    }
    Place(at, moving);
}

inline void OpenList::SiftDown(Entry moving) {
    // The hole left at the top goes down the smaller children to a leaf,
    // and `moving` (the last entry) rises from there to its place.
    const std::size_t count = heap_.size();
    Entry* heap = heap_.data();
    std::size_t at = 0;
    while (true) {
        const std::size_t first = at * kArity + 1;
        if (first >= count) break;
        std::size_t best = first;
        Entry smallest = heap[first];
        const std::size_t end = std::min(first + kArity, count);
        for (std::size_t child = first + 1; child < end; ++child) {
            const Entry entry = heap[child];
            const bool smaller = entry < smallest;
            smallest = smaller ? entry : smallest;
            best = smaller ? child : best;
        }
        Place(at, smallest);
        at = best;
    }
    heap[at] = moving;
    SiftUp(at);
}

}  // namespace RoadDetail
