/*
 * Sorts points into square ground cells and feeds a search that grows outward ring by ring from
 * the query's cell. Build lays all cells out in one index array, with cellStart_ marking where
 * each begins. For each ring, PushRing puts its points on a heap, and RingBound tells how far the
 * heap can be emptied before the next ring is needed. Build has to be repeated when positions
 * change, as the grid works on its own copy.
 */
#include "roads/detail/PointGrid.h"

namespace RoadDetail {

namespace {
constexpr double kPointsPerCell = 2.0;
constexpr int kMaxCellsPerAxis = 4096;
constexpr double kMinCellSize = 1e-3;
/// The bound is made a little smaller than exact so that float rounding of
/// distances can never put an unvisited point ahead of a visited one.
constexpr double kBoundRelativeSlack = 1e-5;
constexpr double kBoundAbsoluteSlack = 1e-4;
}  // namespace

void PointGrid::Build(std::span<const glm::vec3> positions) {
    positions_.assign(positions.begin(), positions.end());
    cellStart_.clear();
    cellItems_.clear();
    // The cell counts keep their old values here; VisitNearest returns on an empty grid before it
    // reads them.
    if (positions_.empty()) return;
    double minX = positions_[0].x, maxX = minX, minZ = positions_[0].z, maxZ = minZ;
    for (const glm::vec3& p : positions_) {
        minX = std::min(minX, static_cast<double>(p.x));
        maxX = std::max(maxX, static_cast<double>(p.x));
        minZ = std::min(minZ, static_cast<double>(p.z));
        maxZ = std::max(maxZ, static_cast<double>(p.z));
    }
    const double width = maxX - minX;
    const double depth = maxZ - minZ;
    const double cells = std::max(1.0, static_cast<double>(positions_.size()) / kPointsPerCell);
    // Picks the side that gives about two points per cell: 200 points over 100 by 100 want 100
    // cells, so the side is 10. The floor on the area keeps it above zero when the points lie on a
    // line.
    double size = std::sqrt(std::max(width * depth, kMinCellSize * kMinCellSize) / cells);
    size = std::max({size, width / kMaxCellsPerAxis, depth / kMaxCellsPerAxis, kMinCellSize});
    originX_ = minX;
    originZ_ = minZ;
    cellSize_ = size;
    // The extra cell takes in points on the far edge: width 100 with side 10 puts x = 100 in cell
    // 10, so 11 cells are needed.
    cellsX_ = static_cast<int>(width / size) + 1;
    cellsZ_ = static_cast<int>(depth / size) + 1;

    // Counting sort by cell keeps each cell's points in index order.
    const std::size_t cellCount = static_cast<std::size_t>(cellsX_) * cellsZ_;
    cellStart_.assign(cellCount + 1, 0);
    std::vector<int> cellOf(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        cellOf[i] = CellZ(positions_[i].z) * cellsX_ + CellX(positions_[i].x);
        // Counts go one slot up, so that after the running sum cell c spans cellStart_[c] to
        // cellStart_[c + 1].
        ++cellStart_[static_cast<std::size_t>(cellOf[i]) + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c)
        cellStart_[c + 1] += cellStart_[c];
    cellItems_.resize(positions_.size());
    std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        cellItems_[static_cast<std::size_t>(fill[static_cast<std::size_t>(cellOf[i])]++)] =
            static_cast<int>(i);
    }
}

// Clamping gives a query outside the grid the nearest border cell, so the ring search still has a
// valid centre.
int PointGrid::CellX(double x) const {
    const double cell = std::floor((x - originX_) / cellSize_);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(cellsX_ - 1)));
}

int PointGrid::CellZ(double z) const {
    const double cell = std::floor((z - originZ_) / cellSize_);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(cellsZ_ - 1)));
}

// Takes the shortest ground distance from the query to a side of the visited square. With origin
// 0, side 10, cx 5, ring 1 and x = 53, the left side is 13 away and the right 17, so 13 counts.
// Height can only lengthen a distance, so the bound also holds in 3D.
float PointGrid::RingBound(const glm::vec3& query, int cx, int cz, int ring) const {
    double bound = std::numeric_limits<double>::infinity();
    // Only sides inside the grid matter: beyond its edge there are no points.
    if (cx - ring > 0) bound = std::min(bound, query.x - (originX_ + (cx - ring) * cellSize_));
    if (cx + ring < cellsX_ - 1) {
        bound = std::min(bound, originX_ + (cx + ring + 1) * cellSize_ - query.x);
    }
    if (cz - ring > 0) bound = std::min(bound, query.z - (originZ_ + (cz - ring) * cellSize_));
    if (cz + ring < cellsZ_ - 1) {
        bound = std::min(bound, originZ_ + (cz + ring + 1) * cellSize_ - query.z);
    }
    if (bound == std::numeric_limits<double>::infinity()) {
        return std::numeric_limits<float>::infinity();
    }
    const double safe = std::max(0.0, bound) * (1.0 - kBoundRelativeSlack) - kBoundAbsoluteSlack;
    // The slack can push a tiny bound below zero; at 0 nothing is released and the next ring is
    // read first.
    return static_cast<float>(std::max(0.0, safe));
}

void PointGrid::PushCell(const glm::vec3& query, int x, int z, std::vector<Candidate>& heap) const {
    const auto later = [](const Candidate& a, const Candidate& b) { return a > b; };
    const std::size_t cell = static_cast<std::size_t>(z) * cellsX_ + static_cast<std::size_t>(x);
    for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int index = cellItems_[static_cast<std::size_t>(k)];
        heap.push_back(
            {RoadMath::Distance(query, positions_[static_cast<std::size_t>(index)]), index});
        std::push_heap(heap.begin(), heap.end(), later);
    }
}

// Pushes just the outline of the square, clipped to the grid. Inner cells came with earlier rings,
// so pushing them again would hand their points out twice.
void PointGrid::PushRing(const glm::vec3& query, int cx, int cz, int ring,
                         std::vector<Candidate>& heap) const {
    const int x0 = cx - ring, x1 = cx + ring, z0 = cz - ring, z1 = cz + ring;
    for (int z = std::max(z0, 0); z <= std::min(z1, cellsZ_ - 1); ++z) {
        const bool edgeRow = z == z0 || z == z1;
        if (edgeRow) {
            for (int x = std::max(x0, 0); x <= std::min(x1, cellsX_ - 1); ++x) {
                PushCell(query, x, z, heap);
            }
            continue;
        }
        if (x0 >= 0) PushCell(query, x0, z, heap);
        if (x1 < cellsX_ && x1 != x0) PushCell(query, x1, z, heap);
    }
}

}  // namespace RoadDetail
