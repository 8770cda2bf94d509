/*
 * Finds streets by their two end nodes and points by position through keyed lookups instead of
 * scanning lists. Streets are keyed by an unordered node pair, points by the one-metre cube they
 * lie in. Each index starts with its reset call and then grows through its add call, so a search
 * sees only what was added since. Where several entries match, the earliest street or the lowest
 * point index is meant to win.
 */
#include "roads/detail/IndexedBakeLookups.h"

#include <cmath>

#include "roads/OrvNode.h"
#include "roads/OrvStreet.h"
#include "roads/detail/RoadMath.h"

namespace {

/// Positions within 1e-5 m count as one; look that far (and a little more)
/// around a position.
constexpr double kSearchMargin = 2e-5;

std::uint64_t NodeKey(const OrvNode* node) {
    const ObjectId id = node->GetInstanceID();
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

bool PairOf(const OrvStreet& street, std::pair<std::uint64_t, std::uint64_t>& key) {
    if (street.connectedNodes.size() != 2) return false;
    const OrvNode* a = street.connectedNodes[0].Get();
    const OrvNode* b = street.connectedNodes[1].Get();
    if (!a || !b) return false;
    // Sorting the two keys makes a street from A to B equal to one from B to A. minmax returns
    // references to temporaries, so the values must be copied within this statement.
    key = std::minmax(NodeKey(a), NodeKey(b));
    return true;
}

std::int64_t CellOf(double v) {
    // Rounds down rather than towards zero, so -0.5 falls in cell -1 and not in cell 0.
    return static_cast<std::int64_t>(std::floor(v));
}

}  // namespace

std::unique_ptr<BakeLookups> BakeLookups::CreateIndexed() {
    return std::make_unique<RoadDetail::IndexedBakeLookups>();
}

namespace RoadDetail {

void IndexedBakeLookups::ResetStreets(const std::vector<OrvStreet*>& streets) {
    listed_.clear();
    byPair_.clear();
    for (OrvStreet* street : streets)
        AddStreet(*street);
}

OrvStreet* IndexedBakeLookups::FindStreet(const OrvNode& a, const OrvNode& b) const {
    auto found = byPair_.find(std::minmax(NodeKey(&a), NodeKey(&b)));
    return found == byPair_.end() ? nullptr : found->second;
}

void IndexedBakeLookups::AddStreet(OrvStreet& street) {
    // A street already listed is not keyed again, even if its nodes have changed; that takes a
    // reset.
    if (!listed_.insert(&street).second) return;
    NodePair key;
    // The first street listed for a pair is the one every search finds.
    if (PairOf(street, key)) byPair_.emplace(key, &street);
}

void IndexedBakeLookups::ResetPoints() {
    cells_.clear();
    positions_.clear();
}

std::uint64_t IndexedBakeLookups::CellKey(std::int64_t x, std::int64_t y, std::int64_t z) {
    const auto ux = static_cast<std::uint64_t>(x);
    const auto uy = static_cast<std::uint64_t>(y);
    const auto uz = static_cast<std::uint64_t>(z);
    // Different cells may share a key; FindPoint still compares real positions, so a collision
    // costs time but gives no false match.
    return (ux * 0x9E3779B97F4A7C15ULL) ^ (uy * 0xC2B2AE3D27D4EB4FULL) ^
           (uz * 0x165667B19E3779F9ULL);
}

int IndexedBakeLookups::FindPoint(const glm::vec3& position) const {
    int first = -1;
    const double p[3] = {position.x, position.y, position.z};
    std::int64_t lo[3], hi[3];
    for (int axis = 0; axis < 3; ++axis) {
        // Matching points can lie across a cell border: for x = 3.00001 the range runs from cell 2
        // to cell 3, so both are searched.
        lo[axis] = CellOf(p[axis] - kSearchMargin);
        hi[axis] = CellOf(p[axis] + kSearchMargin);
    }
    for (std::int64_t x = lo[0]; x <= hi[0]; ++x) {
        for (std::int64_t y = lo[1]; y <= hi[1]; ++y) {
            for (std::int64_t z = lo[2]; z <= hi[2]; ++z) {
                auto cell = cells_.find(CellKey(x, y, z));
                if (cell == cells_.end()) continue;
                for (int index : cell->second) {
                    // Stopping here relies on each cell's list rising, which holds when points are
                    // added in index order.
                    if (first >= 0 && index >= first) break;
                    if (RoadMath::SamePosition(positions_[static_cast<std::size_t>(index)],
                                               position)) {
                        first = index;
                        break;
                    }
                }
            }
        }
    }
    return first;
}

void IndexedBakeLookups::AddPoint(int index, const glm::vec3& position) {
    if (static_cast<std::size_t>(index) >= positions_.size()) {
        positions_.resize(static_cast<std::size_t>(index) + 1);
    }
    positions_[static_cast<std::size_t>(index)] = position;
    cells_[CellKey(CellOf(position.x), CellOf(position.y), CellOf(position.z))].push_back(index);
}

}  // namespace RoadDetail
