#pragma once
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "roads/OrvRoadManager.h"

namespace ContentDetail {

/// Every lane of a baked road network as short straight pieces (a route
/// curve's start and its samples), filed in a grid on the ground so the
/// content check can ask what lies near a point: is a spawn point on a lane,
/// does a building stand on one.
class LaneIndex {
public:
    /// Grid cell size, metres.
    static constexpr float kCellMetres = 16.0f;

    struct Piece {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        /// Index of the route the piece belongs to.
        int route = -1;
    };

    /// What is nearest to a point.
    struct Nearest {
        bool found = false;
        float distance = 0.0f;
        /// Unit direction of travel along the nearest piece.
        glm::vec2 direction{0.0f};
        int route = -1;
    };

    explicit LaneIndex(const OrvRoadManager::BakedNetwork& network);

    /// The piece nearest to `point` within `radius` metres.
    Nearest NearestWithin(glm::vec2 point, float radius) const;
    /// Whether any piece passes nearer than `margin` metres to the
    /// rectangle (or enters it; a margin of 0 asks just that).
    bool TouchesRect(glm::vec2 min, glm::vec2 max, float margin) const;

private:
    long long Key(int x, int z) const;
    int Cell(float v) const;
    void File(int piece);

    std::vector<Piece> pieces_;
    std::unordered_map<long long, std::vector<int>> cells_;
};

}  // namespace ContentDetail
