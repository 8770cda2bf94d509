#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/PropGeometry.h"
#include "roads/view/BuildingGeometry.h"

namespace RoadViewDetail {

/// What stands around the streets of a city, as plain numbers: read from the
/// city file's scenery, or planned from the road network for a city
/// without any. Positions in the world frame, metres; yaws in degrees.
struct CityPlan {
    enum class Surface { Grass, Paving, Gravel, Sand, Water };
    struct Ground {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        Surface surface = Surface::Grass;
        /// Top of the surface, metres.
        float height = 0.0f;
    };
    struct Building {
        glm::vec3 groundCenter{0.0f};
        /// The street front faces −z turned by this.
        float yawDegrees = 0.0f;
        BuildingStyle style;
        /// Vehicles collide with it; the bus depot is open (the bus drives
        /// out of it).
        bool solid = true;
    };
    struct Tree {
        glm::vec3 base{0.0f};
        TreeStyle style;
    };
    struct Lamp {
        glm::vec3 base{0.0f};
        /// The arm reaches along +z turned by this.
        float yawDegrees = 0.0f;
    };

    std::vector<Ground> grounds;
    std::vector<BlockStyle> blocks;
    std::vector<Building> buildings;
    std::vector<Tree> trees;
    std::vector<Lamp> lamps;
};

}  // namespace RoadViewDetail
