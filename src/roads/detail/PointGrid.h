#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "roads/detail/RoadMath.h"

namespace RoadDetail {

/// A uniform grid over the ground plane (x, z) that hands out points in
/// order of their 3D distance to a query position, equal distances in index
/// order: exactly the order of a stable sort of every point by
/// RoadMath::Distance. The nearest-point queries of the road network stop
/// visiting as soon as they have what they need.
class PointGrid {
public:
    /// Indexes `positions` (copied); index i names positions[i].
    void Build(std::span<const glm::vec3> positions);
    int Count() const { return static_cast<int>(positions_.size()); }

    /// Calls `visit(index, distance)` for the points in (distance, index)
    /// order until it returns false or every point has been visited.
    template <class Visitor>
    void VisitNearest(const glm::vec3& query, Visitor&& visit) const;

private:
    struct Candidate {
        float distance;
        int index;
        bool operator>(const Candidate& other) const {
            return distance > other.distance || (distance == other.distance && index > other.index);
        }
    };

    int CellX(double x) const;
    int CellZ(double z) const;
    /// A distance no unvisited point can undercut once the cells within
    /// `ring` of (cx, cz) are visited; +inf when every cell has been.
    float RingBound(const glm::vec3& query, int cx, int cz, int ring) const;
    void PushCell(const glm::vec3& query, int x, int z, std::vector<Candidate>& heap) const;
    void PushRing(const glm::vec3& query, int cx, int cz, int ring,
                  std::vector<Candidate>& heap) const;

    std::vector<glm::vec3> positions_;
    std::vector<int> cellStart_;
    std::vector<int> cellItems_;
    double originX_ = 0.0;
    double originZ_ = 0.0;
    double cellSize_ = 1.0;
    int cellsX_ = 0;
    int cellsZ_ = 0;
};

template <class Visitor>
void PointGrid::VisitNearest(const glm::vec3& query, Visitor&& visit) const {
    if (positions_.empty()) return;
    const int cx = CellX(query.x);
    const int cz = CellZ(query.z);
    std::vector<Candidate> heap;
    heap.reserve(64);
    const auto later = [](const Candidate& a, const Candidate& b) { return a > b; };
    for (int ring = 0;; ++ring) {
        PushRing(query, cx, cz, ring, heap);
        const float bound = RingBound(query, cx, cz, ring);
        while (!heap.empty() && heap.front().distance < bound) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const Candidate next = heap.back();
            heap.pop_back();
            if (!visit(next.index, next.distance)) return;
        }
        if (bound == std::numeric_limits<float>::infinity()) return;
    }
}

}  // namespace RoadDetail
