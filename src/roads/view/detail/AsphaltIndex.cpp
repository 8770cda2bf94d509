#include "roads/view/detail/AsphaltIndex.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

#include "roads/view/detail/RoadLayout.h"

namespace RoadViewDetail {
namespace {

/// Cells of the piece lookup, metres: about a street piece and its margin.
constexpr float kCellMetres = 16.0f;
/// Pieces are filed this much wider than their reach, so float rounding at
/// a cell's edge never hides one.
constexpr float kFilingSlackMetres = 1.0f;
/// Cells of the "near the streets" lookup, metres.
constexpr float kNearbyCellMetres = 64.0f;
/// Cell numbers stay within this, whatever the coordinates.
constexpr float kMostCell = 1.0e9f;

glm::vec2 Xz(const glm::vec3& v) {
    return glm::vec2(v.x, v.z);
}

}  // namespace

AsphaltIndex::AsphaltIndex(const RoadLayout& layout, float mostClearanceMetres)
    : grid_(kCellMetres), nearby_(kNearbyCellMetres) {
    for (const StreetShape& s : layout.streets) {
        const float left = s.style.laneWidthMetres * static_cast<float>(s.style.lanesBackward);
        const float right = s.style.laneWidthMetres * static_cast<float>(s.style.lanesForward);
        const float half = std::max(left, right);
        for (std::size_t i = 0; i + 1 < s.centre.size(); ++i)
            pieces_.push_back({Xz(s.centre[i]), Xz(s.centre[i + 1]), half, false});
    }
    for (const JunctionShape& j : layout.junctions) {
        if (j.ends.size() < 2) continue;
        pieces_.push_back({Xz(j.position), Xz(j.position), j.crossRange, true});
    }
    // The town's reach is filed once per cell that holds a piece's end.
    std::unordered_set<std::uint64_t> filedNearby;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        const glm::vec2 margin(std::max(piece.reach, 0.0f) + mostClearanceMetres +
                               kFilingSlackMetres);
        const glm::vec2 low = glm::min(piece.a, piece.b), high = glm::max(piece.a, piece.b);
        grid_.Insert(static_cast<int>(i), low - margin, high + margin);
        const glm::vec2 cell = glm::clamp(glm::floor(piece.a / kNearbyCellMetres),
                                          glm::vec2(-kMostCell), glm::vec2(kMostCell));
        const auto key =
            (static_cast<std::uint64_t>(static_cast<std::int64_t>(cell.x)) << 32) ^
            (static_cast<std::uint64_t>(static_cast<std::int64_t>(cell.y)) & 0xffffffffu);
        if (!filedNearby.insert(key).second) continue;
        const glm::vec2 middle = (cell + 0.5f) * kNearbyCellMetres;
        nearby_.Insert(0, middle - glm::vec2(kTownReachMetres),
                       middle + glm::vec2(kTownReachMetres));
    }
}

bool AsphaltIndex::Clear(const glm::vec3& p, float clearanceMetres) const {
    const glm::vec2 q = Xz(p);
    // A piece that is NaN away is passed over, as the distance's minimum
    // passes over it.
    return !grid_.Any(q, [&](int item) {
        const Piece& piece = pieces_[static_cast<std::size_t>(item)];
        const float distance = piece.junction ? glm::distance(q, piece.a) - piece.reach
                                              : SegmentDistance(q, piece.a, piece.b) - piece.reach;
        return distance <= clearanceMetres;
    });
}

bool AsphaltIndex::NearStreets(const glm::vec2& p) const {
    return nearby_.Any(p, [](int) { return true; });
}

}  // namespace RoadViewDetail
