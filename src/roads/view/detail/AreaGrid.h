#pragma once
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace RoadViewDetail {

/// Items named by index, each covering a rectangle of the ground plane
/// (x, z), looked up by the cells a query rectangle covers. The grid is
/// sparse: only cells that hold items take room, so a town spread over a
/// wide world costs what its streets and houses cost, not what its area
/// does. A lookup hands out every item whose rectangle shares a cell with
/// the query (a superset of those that meet it, an item possibly more than
/// once), in no particular order: callers ask "is any of them in the way",
/// whose answer does not depend on the order.
class AreaGrid {
public:
    explicit AreaGrid(float cellMetres) : cellMetres_(cellMetres) {}

    void Insert(int item, const glm::vec2& min, const glm::vec2& max) {
        const Cell from = CellOf(min), to = CellOf(max);
        for (std::int64_t x = from.x; x <= to.x; ++x) {
            for (std::int64_t z = from.z; z <= to.z; ++z)
                cells_[Key(x, z)].push_back(item);
        }
    }

    /// Calls `visit(item)` for the items sharing a cell with [min, max]
    /// until it returns true; whether it did.
    template <class Visit>
    bool Any(const glm::vec2& min, const glm::vec2& max, Visit visit) const {
        const Cell from = CellOf(min), to = CellOf(max);
        for (std::int64_t x = from.x; x <= to.x; ++x) {
            for (std::int64_t z = from.z; z <= to.z; ++z) {
                const auto found = cells_.find(Key(x, z));
                if (found == cells_.end()) continue;
                for (const int item : found->second) {
                    if (visit(item)) return true;
                }
            }
        }
        return false;
    }

    /// The same for the one cell of `p`.
    template <class Visit>
    bool Any(const glm::vec2& p, Visit visit) const {
        return Any(p, p, visit);
    }

private:
    struct Cell {
        std::int64_t x;
        std::int64_t z;
    };
    /// Cell numbers are kept within ±2^30, far beyond any city's world.
    static constexpr double kMostCell = 1073741824.0;

    Cell CellOf(const glm::vec2& p) const {
        const auto index = [this](float v) {
            const double cell = std::floor(static_cast<double>(v) / cellMetres_);
            return static_cast<std::int64_t>(
                std::isnan(cell) ? 0.0 : std::fmax(-kMostCell, std::fmin(kMostCell, cell)));
        };
        return {index(p.x), index(p.y)};
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t z) {
        return (static_cast<std::uint64_t>(x) << 32) ^
               (static_cast<std::uint64_t>(z) & 0xffffffffu);
    }

    double cellMetres_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

}  // namespace RoadViewDetail
