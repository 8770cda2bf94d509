#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "roads/view/detail/CityPlan.h"

namespace RoadViewDetail {

struct RoadLayout;

/// A plausible town around a road network for a city whose file has no
/// scenery: grass to the horizon, rows of buildings of varied width, depth,
/// height and colour facing every street behind its pavement, street lamps
/// along the kerbs, trees along the pavements and scattered over the open
/// ground. Nothing is placed on asphalt or pavement, and no two buildings
/// overlap, and no building stands within a bus's length of a bus stop, so
/// every bay can be driven into. The same layout and seed always plan the same town; the game's
/// own random generator is not touched.
class TownPlanner {
public:
    static CityPlan Plan(const RoadLayout& layout, std::uint32_t seed,
                         const std::vector<glm::vec3>& stops = {});
};

}  // namespace RoadViewDetail
