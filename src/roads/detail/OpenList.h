#pragma once
#include <cstdint>
#include <vector>

namespace RoadDetail {

/// The path search's bookkeeping: for every point reached, the shortest
/// length found to it so far and the point it was reached from, whether it
/// is settled (its length is final), and the open list of points still to
/// expand, ordered by priority.
///
/// The open list is a binary heap. It yields the smallest priority and,
/// among equal priorities, the entry added first, as a plain list scanned
/// from the front would. A point reached again by a shorter way is added
/// again; its older entries are skipped when they come up.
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
    bool Improves(int point, double lengthMetres) const;
    /// Records `point` as reached from `previous` (-1: the start) by
    /// `lengthMetres`, and lists it with `priority`.
    void Reach(int point, int previous, double lengthMetres, double priority);
    /// Takes the listed point with the smallest priority (the first added of
    /// equals) out of the list and settles it; -1 when the list is empty.
    int TakeMin();

    bool Settled(int point) const;
    /// The shortest length found to a reached point, metres.
    double Length(int point) const { return slots_[static_cast<std::size_t>(point)].length; }
    /// The point a reached point was reached from; -1 for the start.
    int Previous(int point) const { return slots_[static_cast<std::size_t>(point)].previous; }
    /// Entries in the list, older ones of points reached again included.
    int Count() const { return static_cast<int>(heap_.size()); }

private:
    struct Slot {
        double length = 0.0;
        int previous = -1;
        /// The search that reached the point; settled when `settledIn` matches too.
        std::uint32_t reachedIn = 0;
        std::uint32_t settledIn = 0;
    };
    struct Entry {
        double priority;
        /// The order entries were added in: the first of equal priorities wins.
        std::uint32_t order;
        int point;
        /// The length the entry was listed with; an entry whose point has
        /// since been reached by a shorter way is stale.
        double length;
        bool After(const Entry& other) const {
            return priority > other.priority || (priority == other.priority && order > other.order);
        }
    };

    bool Reached(int point) const {
        return slots_[static_cast<std::size_t>(point)].reachedIn == search_;
    }

    std::vector<Slot> slots_;
    std::vector<Entry> heap_;
    std::uint32_t search_ = 0;
    std::uint32_t nextOrder_ = 0;
};

}  // namespace RoadDetail
