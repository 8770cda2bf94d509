// citybus render-city-photo CITY.json OUT.png: the picture of a city's card
// on the map screen, rendered by the game itself: the city from straight
// above, north up, by day, drawn from its content data (streets from the
// authored junctions and the baked lanes' geometry, grounds, blocks of
// buildings, single buildings, the depot, parks and trees). Needs a display
// (under Xvfb on a machine without one).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "PhotoStudio.h"
#include "platform/math/Rotations.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/PropGeometry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RoadGeometry.h"
#include "platform/render/Shader.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "roads/CityFile.h"
#include "roads/CityScenery.h"
#include "roads/view/BuildingGeometry.h"

namespace {

using Materials = ModelParts::Materials;

constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kSettleFrames = 8;
// Also the height at which parks, their trees and all buildings stand.
constexpr float kKerbMetres = 0.15f;
constexpr float kPavementMetres = 3.2f;
/// Metres of ground shown around the city's junctions.
constexpr float kMarginMetres = 50.0f;
/// Grounds are drawn in file order, each a little above the one before.
constexpr float kGroundStepMetres = 0.01f;
/// Above the tallest building.
constexpr float kCameraHeightMetres = 200.0f;

struct PhotoOptions {
    std::string city;
    std::string output;
    int width = 480;
    int height = 320;
};

// One static instance, because the parser keeps references to its fields and the callback reads
// them after registration has returned.
PhotoOptions& Options() {
    static PhotoOptions options;
    return options;
}

// BuildGrounds asks for a colour only for the surfaces it draws plain; grass and paving get white
// there, so that their textures are not tinted.
glm::vec4 SurfaceColour(CityScenery::Surface surface) {
    switch (surface) {
        case CityScenery::Surface::Grass:
            return {0.36f, 0.52f, 0.27f, 1.0f};
        case CityScenery::Surface::Paving:
            return {0.72f, 0.71f, 0.68f, 1.0f};
        case CityScenery::Surface::Gravel:
            return {0.62f, 0.58f, 0.5f, 1.0f};
        case CityScenery::Surface::Sand:
            return {0.86f, 0.8f, 0.62f, 1.0f};
        case CityScenery::Surface::Water:
            return {0.2f, 0.42f, 0.62f, 1.0f};
    }
    // Reached only by a value outside the enum.
    return glm::vec4(1.0f);
}

/// What the city is drawn from, with the lookups its streets need.
struct CityData {
    // Owns the junctions and streets that the two maps below point into. Once LoadCity has filled
    // the maps, its lists must not change, and a copy of CityData would still point into the first
    // one.
    CityFile::City city;
    CityScenery scenery;
    std::map<std::string, const CityFile::Node*> nodes;
    // The key holds the two junction names in sorted order, so a street is found from either end.
    std::map<std::pair<std::string, std::string>, const CityFile::Street*> streets;
    // LoadCity replaces this with a width worked out from the city file.
    float laneWidth = 3.6f;
};

// Sorts the names as LoadCity does, so ("B", "A") and ("A", "B") find the same street. Null means
// the file has no entry for the pair; callers then draw one lane each way and no bend.
const CityFile::Street* StreetOf(const CityData& d, const std::string& a, const std::string& b) {
    const auto found = d.streets.find(std::minmax(a, b));
    return found == d.streets.end() ? nullptr : found->second;
}

/// Half the carriageway of the street between two junctions.
float HalfWidth(const CityData& d, const std::string& a, const std::string& b) {
    // With lanes of 3.6 m, a one-way street gives 1.8 + 1 = 2.8 m, a two-way street with a
    // `linesNumber` of 2 gives 7.2 m, and a pair without an entry gives 3.6 m. `linesNumber`
    // counts the lanes of one direction.
    const CityFile::Street* s = StreetOf(d, a, b);
    if (s && s->isOneWay) return d.laneWidth * 0.5f + 1.0f;
    return d.laneWidth * static_cast<float>(s ? s->linesNumber : 1);
}

/// The street's axis as the bake lays its lanes: straight from each
/// junction to its exits, and between the exits a curve whose two control
/// points sit halfway, moved by the street's offset.
std::vector<glm::vec3> StreetAxis(const CityFile::Node& a, const CityFile::Node& b,
                                  const CityFile::Street* s) {
    // The junctions must lie apart, as a zero vector has no direction to normalise.
    const glm::vec3 u = glm::normalize(b.position - a.position);
    const glm::vec3 p0 = a.position + u * a.crossRange;
    const glm::vec3 p3 = b.position - u * b.crossRange;
    // Both control points are this one point. Halfway along the curve it weighs 3/8 twice, or 0.75
    // in all, so an offset of 10 m moves the middle of the street by 7.5 m.
    const glm::vec3 c = (p0 + p3) * 0.5f + (s ? s->streetOffset : glm::vec3(0.0f));
    std::vector<glm::vec3> points{a.position};
    // About one step for every 2 m between the exits, and at least two so that a short street can
    // still bend. Exits 41 m apart give 20 steps, hence 21 curve points and 23 with the two
    // junctions.
    const int steps = std::max(2, static_cast<int>(glm::distance(p0, p3) / 2.0f));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps), v = 1.0f - t;
        points.push_back(v * v * v * p0 + 3.0f * t * v * v * c + 3.0f * t * t * v * c +
                         t * t * t * p3);
    }
    points.push_back(b.position);
    return points;
}

// Draws all streets and junctions into one mesh. Streets come from the junctions' own connections;
// the street entries only add lanes, direction and bend.
void BuildStreets(Transform& root, const CityData& d) {
    MeshBuilder roads;
    std::set<std::pair<std::string, std::string>> drawn;
    for (const CityFile::Node& node : d.city.nodes) {
        for (const std::string& other : node.connectedNodes) {
            // Two junctions may each list the other. The sorted pair goes into the set once, so
            // their street is drawn once.
            if (!drawn.insert(std::minmax(node.name, other)).second) continue;
            const CityFile::Street* s = StreetOf(d, node.name, other);
            RoadStyle style;
            style.laneWidthMetres = d.laneWidth;
            // A one-way street gets a single lane whatever its `linesNumber` says. Otherwise that
            // number applies to each direction, and without an entry it is 1.
            style.lanesForward = s && s->isOneWay ? 1 : (s ? s->linesNumber : 1);
            style.lanesBackward = s && s->isOneWay ? 0 : style.lanesForward;
            style.pavementWidthMetres = kPavementMetres;
            style.centre =
                style.lanesBackward == 0 ? RoadStyle::Centre::None : RoadStyle::Centre::Dashed;
            // `at` throws for a connected name that is not a junction of the city.
            RoadGeometry::AddRoad(roads, StreetAxis(node, *d.nodes.at(other), s), style);
        }
        // The junction is a square that fits its widest street: half widths of 3.6 m and 7.2 m
        // give 7.2 m both ways.
        float half = 0.0f;
        for (const std::string& other : node.connectedNodes)
            half = std::max(half, HalfWidth(d, node.name, other));
        RoadGeometry::AddJunction(roads, node.position, {half, half}, kPavementMetres, kKerbMetres);
    }
    roads.SetSubMesh(kRoadPavementSubMesh);
    ModelParts::Part(root, "Streets", roads.Build("Streets"),
                     ModelParts::Named({"Asphalt", "RoadMarking", "Pavement"}));
}

/// Grass and paving in their textured materials, the other surfaces in
/// plain colours; each ground a little above the ones before it.
void BuildGrounds(Transform& root, const CityData& d) {
    // One mesh for each material. The height runs on across all three, so a later ground lies
    // above an earlier one even when they are in different meshes.
    MeshBuilder grass, paving, plain;
    // The first ground lies at -0.1 m, the third at -0.08 m. Without the step, overlapping grounds
    // would share a plane and flicker.
    float height = -0.1f;
    for (const CityScenery::Ground& g : d.scenery.grounds) {
        MeshBuilder& b = g.surface == CityScenery::Surface::Grass    ? grass
                         : g.surface == CityScenery::Surface::Paving ? paving
                                                                     : plain;
        // The textured materials carry their own colour.
        b.SetColor(&b == &plain ? SurfaceColour(g.surface) : glm::vec4(1.0f));
        RoadGeometry::AddGround(b, g.min, g.max, height);
        height += kGroundStepMetres;
    }
    // Set after the loop, so this lighter tint reaches the parks and not the grass grounds.
    grass.SetColor(glm::vec4(1.1f, 1.15f, 1.0f, 1.0f));
    for (const CityScenery::Park& park : d.scenery.parks)
        RoadGeometry::AddGround(grass, park.min, park.max, kKerbMetres);
    ModelParts::Part(root, "Grass", grass.Build("Grass"), ModelParts::Named({"Grass"}));
    ModelParts::Part(root, "Paving", paving.Build("Paving"), ModelParts::Named({"Pavement"}));
    ModelParts::Part(root, "Grounds", plain.Build("Grounds"), ModelParts::Named({"Painted"}));
}

void BuildBuildings(Transform& root, const CityData& d) {
    MeshBuilder b;
    for (const CityScenery::Block& block : d.scenery.blocks) {
        BlockStyle style;
        style.min = block.min;
        style.max = block.max;
        style.groundHeight = kKerbMetres;
        style.seed = block.seed;
        style.minHeightMetres = block.minHeightMetres;
        style.maxHeightMetres = block.maxHeightMetres;
        style.depthMetres = block.depthMetres;
        style.minFrontMetres = block.minFrontMetres;
        style.maxFrontMetres = block.maxFrontMetres;
        BuildingGeometry::AddBlock(b, style);
    }
    // Shared by the single buildings and the depots. The y of `at` is the world's z, and a null
    // `wall` keeps the wall colour the style starts with.
    auto single = [&](glm::vec2 at, float yaw, glm::vec3 size, std::uint32_t seed,
                      const glm::vec4* wall, bool shopFront) {
        BuildingStyle style;
        style.size = size;
        style.seed = seed;
        style.shopFront = shopFront;
        if (wall) style.wallColor = *wall;
        BuildingGeometry::AddBuilding(b, {at.x, kKerbMetres, at.y}, yaw, style);
    };
    for (const CityScenery::Building& building : d.scenery.buildings)
        single(building.position, building.yaw, {building.size.x, building.size.y, building.size.z},
               building.seed, building.hasWallColor ? &building.wallColor : nullptr,
               building.shopFront);
    const glm::vec4 depot{0.55f, 0.6f, 0.68f, 1.0f};
    // Every depot has the same seed, wall colour and lack of a shop front, so they differ only in
    // place, turn and size.
    for (const CityScenery::Garage& g : d.scenery.garages)
        single(g.position, g.yaw, {g.size.x, g.size.y, g.size.z}, 7, &depot, false);
    b.SetSubMesh(kBuildingWindowSubMesh);
    ModelParts::Part(root, "Buildings", b.Build("Buildings"),
                     ModelParts::Named({"Wall", "Window"}));
}

void BuildTrees(Transform& root, const CityData& d) {
    MeshBuilder b;
    // Counts on through parks and then groups, the first tree getting 2. The same file therefore
    // gives the same seeds on each run, while a tree added early shifts those of all later ones.
    std::uint32_t seed = 1;
    auto add = [&](const CityScenery::Tree& tree, float base) {
        TreeStyle style;
        style.heightMetres = tree.heightMetres;
        // A tree 10 m high gets a crown radius of 3.4 m.
        style.crownRadiusMetres = tree.heightMetres * 0.34f;
        style.seed = ++seed;
        PropGeometry::AddTree(b, {tree.position.x, base, tree.position.y}, style);
    };
    // Park trees start at the height of the raised park ground, the grouped trees below at zero.
    for (const CityScenery::Park& park : d.scenery.parks) {
        for (const CityScenery::Tree& tree : park.trees)
            add(tree, kKerbMetres);
    }
    for (const CityScenery::TreeGroup& group : d.scenery.treeGroups) {
        for (const CityScenery::Tree& tree : group.trees)
            add(tree, 0.0f);
    }
    ModelParts::Part(root, "Trees", b.Build("Trees"), ModelParts::Named({"Painted"}));
}

/// The ground rectangle the photo shows: the junctions and a margin.
void Extent(const CityData& d, glm::vec2& min, glm::vec2& max) {
    // The corners start inside out, so the first junction sets both. The y of each corner holds
    // the world's z.
    min = glm::vec2(1e9f);
    max = glm::vec2(-1e9f);
    for (const CityFile::Node& node : d.city.nodes) {
        min = glm::min(min, glm::vec2(node.position.x, node.position.z));
        max = glm::max(max, glm::vec2(node.position.x, node.position.z));
    }
    min -= kMarginMetres;
    max += kMarginMetres;
}

void BuildCameraAndSun(const CityData& d, const PhotoOptions& o) {
    glm::vec2 min, max;
    Extent(d, min, max);
    const glm::vec2 centre = (min + max) * 0.5f;
    const float aspect = static_cast<float>(o.width) / static_cast<float>(o.height);
    // Half the picture's height in metres, taken from whichever side needs more room. For 480 x
    // 320 the aspect is 1.5; an extent of 600 m by 300 m asks for 150 by its depth and 300 / 1.5 =
    // 200 by its width, so 200 wins and the picture shows 600 m by 400 m.
    const float half = std::max((max.y - min.y) * 0.5f, (max.x - min.x) * 0.5f / aspect);
    GameObject* main = GameObject::Create("MainCamera");
    main->tag = "MainCamera";
    // Looking straight down with north (+z) at the top of the picture.
    main->transform().SetPositionAndRotation({centre.x, kCameraHeightMetres, centre.y},
                                             Rotations::Euler(90.0f, 0.0f, 0.0f));
    auto* camera = main->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = half;
    // Reaches 50 m below zero, well past the lowest ground at -0.1 m.
    camera->farClipPlane = kCameraHeightMetres + 50.0f;
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->transform().SetRotation(Rotations::Euler(62.0f, -35.0f, 0.0f));
    auto* sun = sunObject->AddComponent<Light>();
    sun->type = LightType::Directional;
    sun->color = glm::vec4(1.0f, 0.96f, 0.88f, 1.0f);
    sun->intensity = 2.2f;
    sun->shadows = true;
    Shader::SetGlobalFloat("_IS_DAY", 1.0f);
    // Seen from high above, the street-level haze would wash the city out.
    RenderSettings::Current().fogDensityDay = 0.0f;
}

// The scenery is read against the loaded city, so the city comes first. On failure `error` holds
// the reason and `d` may be partly filled.
bool LoadCity(const std::string& file, CityData& d, std::string& error) {
    if (!CityFile::Load(file, d.city, error)) return false;
    if (!CityScenery::Read(d.city, file, d.scenery, error)) return false;
    // Pointers are taken only now that the lists are complete. If two junctions share a name, the
    // later one stays in the map.
    for (const CityFile::Node& node : d.city.nodes)
        d.nodes[node.name] = &node;
    for (const CityFile::Street& street : d.city.streets)
        d.streets[std::minmax(street.nodes[0], street.nodes[1])] = &street;
    // The first junction's offset stands for the whole city. An offset of 0.4 and a spacing of 4.5
    // give 3.6 m; a spacing of 2 would give 1.6 m and is raised to 2.5 m.
    const float offset = d.city.nodes.empty() ? 0.4f : d.city.nodes.front().offset;
    d.laneWidth = std::max(2.5f, 2.0f * std::fabs(offset) * d.city.roadManager.lineSpacing);
    return true;
}

// Loads the city before any window opens, so a bad file is reported even without a display.
int RunPhoto(const PhotoOptions& o) {
    CityData d;
    std::string error;
    if (!LoadCity(o.city, d, error)) {
        std::fprintf(stderr, "citybus render-city-photo: %s\n", error.c_str());
        return 1;
    }
    PhotoStudio studio{"render-city-photo", "CityPhoto", o.width, o.height};
    studio.settleFrames = kSettleFrames;
    studio.frameSeconds = kFrameSeconds;
    // The captured references stay valid because Run calls this before it returns. Nothing here
    // gives up: what can fail in the data has already been checked by LoadCity.
    return studio.Run(o.output, d.city.name, [&d, &o](Engine&) {
        Transform& root = GameObject::Create("City")->transform();
        BuildGrounds(root, d);
        BuildStreets(root, d);
        BuildBuildings(root, d);
        BuildTrees(root, d);
        BuildCameraAndSun(d, o);
        return true;
    });
}

CommandRegistration registration{[](CLI::App& app, int& exitCode) {
    CLI::App* cmd = app.add_subcommand(
        "render-city-photo",
        "Render a city from above, north up, into the PNG of its card on the map screen "
        "(needs a display; under Xvfb without one)");
    PhotoOptions& o = Options();
    cmd->add_option("city", o.city, "The city file (content/cities/<city>.json)")->required();
    cmd->add_option("output", o.output, "The PNG to write (content/CitiesPhotos/<photo>.png)")
        ->required();
    // The lower limit also keeps the height above zero, which the aspect ratio divides by.
    cmd->add_option("--width", o.width, "Picture width in pixels")->check(CLI::Range(64, 4096));
    cmd->add_option("--height", o.height, "Picture height in pixels")->check(CLI::Range(64, 4096));
    cmd->callback([&exitCode] { exitCode = RunPhoto(Options()); });
}};

}  // namespace
