#pragma once
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace RoadDetail {

/// The road network as the path search walks it, packed tight: each point's
/// position and, in route order, the point each of its routes leads to with
/// the route's length. Routes that lead nowhere or back to their own point
/// are left out (the search would skip them). Built when a network is
/// handed to the manager.
class RouteGraph {
public:
    struct Edge {
        int to;
        float metres;
    };

    /// `firstRoute`/`routeCount` per point, each route's target point and length.
    template <class Points, class Routes, class Lengths>
    void Build(const Points& points, const Routes& routes, const Lengths& lengths) {
        positions_.clear();
        firstEdge_.clear();
        edges_.clear();
        for (std::size_t p = 0; p < points.size(); ++p) {
            positions_.push_back(points[p].position);
            firstEdge_.push_back(static_cast<int>(edges_.size()));
            const int first = points[p].firstRoute;
            for (int r = first; r < first + points[p].routeCount; ++r) {
                const int to = routes[static_cast<std::size_t>(r)].toPoint;
                if (to < 0 || to == static_cast<int>(p)) continue;
                edges_.push_back(Edge{to, lengths[static_cast<std::size_t>(r)]});
            }
        }
        firstEdge_.push_back(static_cast<int>(edges_.size()));
    }

    int PointCount() const { return static_cast<int>(positions_.size()); }
    const glm::vec3& Position(int point) const {
        return positions_[static_cast<std::size_t>(point)];
    }
    std::span<const Edge> Edges(int point) const {
        const std::size_t first =
            static_cast<std::size_t>(firstEdge_[static_cast<std::size_t>(point)]);
        const std::size_t end =
            static_cast<std::size_t>(firstEdge_[static_cast<std::size_t>(point) + 1]);
        return std::span<const Edge>(edges_).subspan(first, end - first);
    }

private:
    std::vector<glm::vec3> positions_;
    std::vector<int> firstEdge_;
    std::vector<Edge> edges_;
};

}  // namespace RoadDetail
