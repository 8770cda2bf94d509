/*
 * Translates a city's scenery lists one by one into a plan for drawing, keeping the order within
 * each list. Positions in the scenery are flat, and their y becomes world z. The heights come from
 * this code and not from the scenery, which sets how grounds, lawns and pavements are layered. The
 * helpers convert a surface, a list of trees or a garage, and Plan appends the results.
 */
#include "roads/view/detail/SceneryReader.h"

#include <algorithm>

#include "roads/CityScenery.h"
#include "roads/view/detail/RoadLayout.h"

namespace RoadViewDetail {
namespace {

/// Surface heights. Grounds lie under the roads, each over the ones before
/// it in the list, a centimetre apart (a road crossing a square stays on
/// top); parks and the yards of blocks lie just under the pavements.
constexpr float kFirstGroundHeight = -0.07f;
constexpr float kGroundLayerMetres = 0.01f;
// Ceiling for the stacked grounds: it keeps them below height 0 however long the list is.
constexpr float kTopGroundHeight = -0.01f;
constexpr float kLawnHeight = 0.12f;

CityPlan::Surface SurfaceOf(CityScenery::Surface surface) {
    switch (surface) {
        case CityScenery::Surface::Grass:
            return CityPlan::Surface::Grass;
        case CityScenery::Surface::Paving:
            return CityPlan::Surface::Paving;
        case CityScenery::Surface::Gravel:
            return CityPlan::Surface::Gravel;
        case CityScenery::Surface::Sand:
            return CityPlan::Surface::Sand;
        case CityScenery::Surface::Water:
            return CityPlan::Surface::Water;
    }
    // Reached only by a value outside the cases above; without a default, a compiler can warn when
    // a new surface is not handled.
    return CityPlan::Surface::Grass;
}

// groundHeight is the level the trunks stand on. The seed comes from the position alone: a tree at
// (10, 20) gets 130 * 7919 + 140 = 1029610.
void AddTrees(const std::vector<CityScenery::Tree>& trees, float groundHeight, CityPlan& plan) {
    for (const CityScenery::Tree& t : trees) {
        CityPlan::Tree tree;
        tree.base = glm::vec3(t.position.x, groundHeight, t.position.y);
        tree.style.heightMetres = t.heightMetres;
        // A 10 m tree gets a crown radius of 1.2 + 2.2 = 3.4 m.
        tree.style.crownRadiusMetres = 1.2f + t.heightMetres * 0.22f;
        // Shapes and shades vary with the place, the same on every run.
        tree.style.seed = static_cast<std::uint32_t>(static_cast<int>(t.position.x * 13.0f) * 7919 +
                                                     static_cast<int>(t.position.y * 7.0f));
        plan.trees.push_back(tree);
    }
}

// The floor height is half the garage's height, but at least 3.2 m: a garage 8 m high gets 4 m
// floors, one 5 m high gets 3.2 m.
CityPlan::Building Depot(const CityScenery::Garage& garage) {
    CityPlan::Building b;
    b.groundCenter = glm::vec3(garage.position.x, 0.0f, garage.position.y);
    b.yawDegrees = garage.yaw;
    b.solid = false;
    b.style.size = garage.size;
    b.style.shopFront = false;
    // A tall single storey with wide bays.
    b.style.floorHeightMetres = std::max(garage.size.y * 0.5f, 3.2f);
    b.style.bayWidthMetres = 6.0f;
    b.style.wallColor = glm::vec4(0.62f, 0.64f, 0.66f, 1.0f);
    b.style.trimColor = glm::vec4(0.85f, 0.55f, 0.12f, 1.0f);
    b.style.litWindowShare = 0.7f;
    return b;
}

}  // namespace

CityPlan SceneryReader::Plan(const CityScenery& scenery) {
    CityPlan plan;
    for (std::size_t i = 0; i < scenery.grounds.size(); ++i) {
        const CityScenery::Ground& g = scenery.grounds[i];
        // The first ground lies at -0.07 and the third at -0.05; the seventh reaches -0.01 and
        // later ones share that height.
        const float height = std::min(
            kFirstGroundHeight + kGroundLayerMetres * static_cast<float>(i), kTopGroundHeight);
        plan.grounds.push_back({g.min, g.max, SurfaceOf(g.surface), height});
    }
    for (const CityScenery::Block& block : scenery.blocks) {
        BlockStyle b;
        b.min = block.min;
        b.max = block.max;
        b.seed = block.seed;
        // The same height as the lawn added below, so the block's houses stand on their yard.
        b.groundHeight = kLawnHeight;
        b.minHeightMetres = block.minHeightMetres;
        b.maxHeightMetres = block.maxHeightMetres;
        b.depthMetres = block.depthMetres;
        b.minFrontMetres = block.minFrontMetres;
        b.maxFrontMetres = block.maxFrontMetres;
        plan.blocks.push_back(b);
        plan.grounds.push_back({b.min, b.max, CityPlan::Surface::Grass, kLawnHeight});
    }
    for (const CityScenery::Building& building : scenery.buildings) {
        CityPlan::Building b;
        b.groundCenter = glm::vec3(building.position.x, 0.0f, building.position.y);
        b.yawDegrees = building.yaw;
        b.style.size = building.size;
        b.style.seed = building.seed;
        b.style.shopFront = building.shopFront;
        // A building without a colour of its own takes a palette colour picked by its seed.
        b.style.wallColor = building.hasWallColor ? building.wallColor
                                                  : BuildingGeometry::PaletteWall(building.seed);
        plan.buildings.push_back(b);
    }
    for (const CityScenery::Garage& garage : scenery.garages)
        plan.buildings.push_back(Depot(garage));
    for (const CityScenery::Park& park : scenery.parks) {
        plan.grounds.push_back({park.min, park.max, CityPlan::Surface::Grass, kLawnHeight});
        AddTrees(park.trees, kLawnHeight, plan);
    }
    // Trees outside parks stand at height 0 rather than on a lawn.
    for (const CityScenery::TreeGroup& group : scenery.treeGroups)
        AddTrees(group.trees, 0.0f, plan);
    for (const CityScenery::LampGroup& group : scenery.lampGroups) {
        for (const CityScenery::Lamp& lamp : group.lamps) {
            // Lamps are raised by the kerb height because they stand on the pavement.
            plan.lamps.push_back(
                {glm::vec3(lamp.position.x, kKerbHeightMetres, lamp.position.y), lamp.yaw});
        }
    }
    return plan;
}

}  // namespace RoadViewDetail
