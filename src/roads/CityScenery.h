#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "roads/CityFile.h"

/// The scenery of an authored city: the "scenery" list of its city file
/// (content/cities/<city>.json). Data only: the renderer's glue builds the
/// meshes from it (blocks with `BuildingGeometry::AddBlock`, buildings,
/// trees and lamps with the prop generators) and the garage manager takes
/// its spawn point from it.
///
/// Each item is an object with a "kind"; ground positions are [x, z] in
/// metres, yaws in degrees (a positive yaw turns +z towards +x):
///
///     { "kind": "ground", "min": [x, z], "max": [x, z], "surface": "grass" }
///         a flat surface: "grass", "paving", "gravel", "sand" or "water";
///         grounds are drawn in list order, each over the ones before it.
///     { "kind": "block", "name": "Elm Court", "min": [x, z], "max": [x, z],
///       "seed": 17, "minHeight": 9, "maxHeight": 16, "depth": 14,
///       "minFront": 10, "maxFront": 22 }
///         a city block filled with buildings along its four edges; min and
///         max are the pavement's back edge, heights and sizes in metres.
///     { "kind": "building", "name": "Town Hall", "position": [x, z], "yaw": 0,
///       "size": [width, height, depth], "seed": 21, "shopFront": false,
///       "wallColor": [r, g, b, a] }
///         one building standing on `position`, its street front facing -z
///         turned by `yaw`.
///     { "kind": "park", "name": "Maple Park", "min": [x, z], "max": [x, z],
///       "trees": [[x, z, height], ...] }
///         a lawn with trees.
///     { "kind": "trees", "name": "North Woods", "trees": [[x, z, height], ...] }
///     { "kind": "lamps", "name": "Street lamps", "lamps": [[x, z, yaw], ...] }
///         street lamps; the arm reaches over the road along the lamp's +z.
///     { "kind": "garage", "name": "Maplewood Bus Depot", "position": [x, z],
///       "yaw": 180, "size": [width, height, depth],
///       "spawnPoint": { "position": [x, y, z], "yaw": 0 },
///       "exitTrigger": { "position": [x, y, z], "yaw": 0, "size": [x, y, z] } }
///         the bus depot: its building, where the shown bus stands (on a
///         road, facing the way out) and the volume at the yard's gate that
///         the bus crosses when it leaves.
///
/// Reading checks everything: an unknown kind or field, a missing or
/// mistyped field, a non-finite number, an empty or inverted rectangle, a
/// non-positive size or height, a minimum above its maximum, a colour
/// component outside [0, 1], a tree of no height, two garages. The error
/// names the file and the item, and nothing is read.
class CityScenery {
public:
    enum class Surface { Grass, Paving, Gravel, Sand, Water };

    struct Ground {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        Surface surface = Surface::Grass;
    };

    struct Block {
        std::string name;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        std::uint32_t seed = 1;
        float minHeightMetres = 9.0f;
        float maxHeightMetres = 30.0f;
        float depthMetres = 14.0f;
        float minFrontMetres = 10.0f;
        float maxFrontMetres = 22.0f;
    };

    struct Building {
        std::string name;
        glm::vec2 position{0.0f};
        float yaw = 0.0f;
        /// Width of the street front, height to the roof, depth; metres.
        glm::vec3 size{16.0f, 21.0f, 14.0f};
        std::uint32_t seed = 1;
        bool shopFront = false;
        bool hasWallColor = false;
        glm::vec4 wallColor{0.78f, 0.7f, 0.6f, 1.0f};
    };

    struct Tree {
        glm::vec2 position{0.0f};
        float heightMetres = 7.0f;
    };

    struct Park {
        std::string name;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        std::vector<Tree> trees;
    };

    struct TreeGroup {
        std::string name;
        std::vector<Tree> trees;
    };

    struct Lamp {
        glm::vec2 position{0.0f};
        float yaw = 0.0f;
    };

    struct LampGroup {
        std::string name;
        std::vector<Lamp> lamps;
    };

    /// A position on the ground with a heading.
    struct Pose {
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
    };

    /// A box volume: centre, heading and size in metres.
    struct Volume {
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        glm::vec3 size{1.0f};
    };

    struct Garage {
        std::string name;
        glm::vec2 position{0.0f};
        float yaw = 0.0f;
        glm::vec3 size{40.0f, 9.0f, 24.0f};
        Pose spawnPoint;
        Volume exitTrigger;
    };

    std::vector<Ground> grounds;
    std::vector<Block> blocks;
    std::vector<Building> buildings;
    std::vector<Park> parks;
    std::vector<TreeGroup> treeGroups;
    std::vector<LampGroup> lampGroups;
    /// At most one: the city's bus depot.
    std::vector<Garage> garages;

    /// The city's garage, or null when it has none.
    const Garage* FindGarage() const { return garages.empty() ? nullptr : &garages.front(); }

    /// The name a surface has in the file ("grass", …).
    static const char* SurfaceName(Surface surface);

    /// Reads the "scenery" section of `city` (a missing section reads as
    /// empty). On failure `error` names `fileName` and the item, and `out`
    /// is left unchanged.
    static bool Read(const CityFile::City& city, const std::string& fileName, CityScenery& out,
                     std::string& error);
    /// The same for the section's JSON text (a list).
    static bool Parse(const std::string& sectionJson, const std::string& fileName, CityScenery& out,
                      std::string& error);
};
