#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "roads/view/detail/AreaGrid.h"

namespace RoadViewDetail {

struct RoadLayout;

/// Answers "is this point farther than d from the asphalt" for a road
/// layout by looking only at the street pieces and junctions near the
/// point: exactly `layout.DistanceToAsphalt(p) > d` (the same float sums,
/// so the same answer to the last bit) for every d up to the clearance it
/// was built for, in time that does not grow with the city. The town
/// planner asks it for every house, lamp and tree it places.
class AsphaltIndex {
public:
    /// `mostClearanceMetres`: the largest d `Clear` will be asked about.
    AsphaltIndex(const RoadLayout& layout, float mostClearanceMetres);

    bool Clear(const glm::vec3& p, float clearanceMetres) const;

    /// Whether `p` lies within about `kTownReachMetres` of a street or a
    /// junction (certainly when within that distance along both axes).
    bool NearStreets(const glm::vec2& p) const;

    static constexpr float kTownReachMetres = 256.0f;

private:
    struct Piece {
        glm::vec2 a;
        glm::vec2 b;
        /// Subtracted from the distance to a–b: a street's half width, or
        /// a junction's cross range (then a == b).
        float reach;
        bool junction;
    };

    std::vector<Piece> pieces_;
    AreaGrid grid_;
    AreaGrid nearby_;
};

}  // namespace RoadViewDetail
