#include "roads/view/detail/SceneryReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "roads/view/detail/RoadLayout.h"

namespace RoadViewDetail {
namespace {

using nlohmann::json;

/// Surface heights. Grounds lie under the roads, each over the ones before
/// it in the list, a centimetre apart (a road crossing a square stays on
/// top); parks and the yards of blocks lie just under the pavements.
constexpr float kFirstGroundHeight = -0.07f;
constexpr float kGroundLayerMetres = 0.01f;
constexpr float kTopGroundHeight = -0.01f;
constexpr float kGrassHeight = 0.12f;

/// Reading errors unwind to the item being read.
struct BadItem {
    std::string what;
};

const json& Field(const json& item, const char* name) {
    if (!item.contains(name)) throw BadItem{std::string("no \"") + name + "\""};
    return item[name];
}

float Number(const json& value, const char* name) {
    if (!value.is_number()) throw BadItem{std::string("\"") + name + "\" is not a number"};
    return value.get<float>();
}

float NumberOr(const json& item, const char* name, float fallback) {
    return item.contains(name) ? Number(item[name], name) : fallback;
}

std::vector<float> Numbers(const json& value, const char* name, std::size_t count) {
    if (!value.is_array() || value.size() != count)
        throw BadItem{std::string("\"") + name + "\" needs " + std::to_string(count) + " numbers"};
    std::vector<float> out;
    for (const json& v : value)
        out.push_back(Number(v, name));
    return out;
}

glm::vec2 Vec2(const json& item, const char* name) {
    const std::vector<float> v = Numbers(Field(item, name), name, 2);
    return {v[0], v[1]};
}

glm::vec3 Vec3(const json& item, const char* name) {
    const std::vector<float> v = Numbers(Field(item, name), name, 3);
    return {v[0], v[1], v[2]};
}

std::uint32_t Seed(const json& item) {
    return static_cast<std::uint32_t>(NumberOr(item, "seed", 1.0f));
}

void ReadTrees(const json& list, CityPlan& plan, float groundHeight) {
    if (!list.is_array()) throw BadItem{"\"trees\" is not a list"};
    std::uint32_t seed = 1;
    for (const json& t : list) {
        const std::vector<float> v = Numbers(t, "trees", 3);
        CityPlan::Tree tree;
        tree.base = glm::vec3(v[0], groundHeight, v[1]);
        tree.style.heightMetres = v[2];
        tree.style.crownRadiusMetres = 1.2f + v[2] * 0.22f;
        tree.style.seed = seed * 7919u + static_cast<std::uint32_t>(v[0] * 13.0f + v[1] * 7.0f);
        const float shade = static_cast<float>(tree.style.seed % 5u) / 4.0f;
        tree.style.leafColor = glm::vec4(0.22f + 0.1f * shade, 0.48f - 0.08f * shade, 0.2f, 1.0f);
        plan.trees.push_back(tree);
        ++seed;
    }
}

void ReadGround(const json& item, CityPlan& plan) {
    CityPlan::Ground g;
    g.min = Vec2(item, "min");
    g.max = Vec2(item, "max");
    const json& surface = Field(item, "surface");
    static const std::pair<const char*, CityPlan::Surface> kSurfaces[] = {
        {"grass", CityPlan::Surface::Grass},
        {"paving", CityPlan::Surface::Paving},
        {"gravel", CityPlan::Surface::Gravel},
        {"sand", CityPlan::Surface::Sand},
        {"water", CityPlan::Surface::Water}};
    const auto known = std::find_if(std::begin(kSurfaces), std::end(kSurfaces),
                                    [&](const auto& s) { return surface == s.first; });
    if (known == std::end(kSurfaces)) throw BadItem{"unknown surface"};
    g.surface = known->second;
    const auto below = std::count_if(plan.grounds.begin(), plan.grounds.end(),
                                     [](const CityPlan::Ground& o) { return o.height < 0.0f; });
    g.height = std::min(kFirstGroundHeight + kGroundLayerMetres * static_cast<float>(below),
                        kTopGroundHeight);
    plan.grounds.push_back(g);
}

void ReadBlock(const json& item, CityPlan& plan) {
    BlockStyle b;
    b.min = Vec2(item, "min");
    b.max = Vec2(item, "max");
    b.seed = Seed(item);
    b.groundHeight = kGrassHeight;
    b.minHeightMetres = NumberOr(item, "minHeight", b.minHeightMetres);
    b.maxHeightMetres = NumberOr(item, "maxHeight", b.maxHeightMetres);
    b.depthMetres = NumberOr(item, "depth", b.depthMetres);
    b.minFrontMetres = NumberOr(item, "minFront", b.minFrontMetres);
    b.maxFrontMetres = NumberOr(item, "maxFront", b.maxFrontMetres);
    plan.blocks.push_back(b);
    plan.grounds.push_back({b.min, b.max, CityPlan::Surface::Grass, kGrassHeight});
}

void ReadBuilding(const json& item, CityPlan& plan, bool depot) {
    CityPlan::Building b;
    const glm::vec2 at = Vec2(item, "position");
    b.groundCenter = glm::vec3(at.x, 0.0f, at.y);
    b.yawDegrees = NumberOr(item, "yaw", 0.0f);
    b.style.size = Vec3(item, "size");
    b.style.seed = Seed(item);
    b.style.shopFront = item.value("shopFront", false);
    if (item.contains("wallColor")) {
        const std::vector<float> c = Numbers(item["wallColor"], "wallColor", 4);
        b.style.wallColor = glm::vec4(c[0], c[1], c[2], c[3]);
    } else {
        b.style.wallColor = BuildingGeometry::PaletteWall(b.style.seed);
    }
    if (depot) {
        // A bus depot: a tall single storey with wide bays.
        b.style.floorHeightMetres = std::max(b.style.size.y * 0.5f, 3.2f);
        b.style.bayWidthMetres = 6.0f;
        b.style.wallColor = glm::vec4(0.62f, 0.64f, 0.66f, 1.0f);
        b.style.trimColor = glm::vec4(0.85f, 0.55f, 0.12f, 1.0f);
        b.style.litWindowShare = 0.7f;
    }
    plan.buildings.push_back(b);
}

void ReadPark(const json& item, CityPlan& plan) {
    plan.grounds.push_back(
        {Vec2(item, "min"), Vec2(item, "max"), CityPlan::Surface::Grass, kGrassHeight});
    ReadTrees(Field(item, "trees"), plan, kGrassHeight);
}

void ReadLamps(const json& item, CityPlan& plan) {
    const json& list = Field(item, "lamps");
    if (!list.is_array()) throw BadItem{"\"lamps\" is not a list"};
    for (const json& l : list) {
        const std::vector<float> v = Numbers(l, "lamps", 3);
        plan.lamps.push_back({glm::vec3(v[0], kKerbHeightMetres, v[1]), v[2]});
    }
}

/// How much of a plan there was before an item, to drop a half-read one.
struct Sizes {
    std::size_t grounds, blocks, buildings, trees, lamps;
    static Sizes Of(const CityPlan& p) {
        return {p.grounds.size(), p.blocks.size(), p.buildings.size(), p.trees.size(),
                p.lamps.size()};
    }
    void CutBack(CityPlan& p) const {
        p.grounds.resize(grounds);
        p.blocks.resize(blocks);
        p.buildings.resize(buildings);
        p.trees.resize(trees);
        p.lamps.resize(lamps);
    }
};

void ReadItem(const json& item, CityPlan& plan) {
    if (!item.is_object()) throw BadItem{"not an object"};
    const std::string kind = item.value("kind", "");
    if (kind == "ground") {
        ReadGround(item, plan);
    } else if (kind == "block") {
        ReadBlock(item, plan);
    } else if (kind == "building") {
        ReadBuilding(item, plan, false);
    } else if (kind == "garage") {
        ReadBuilding(item, plan, true);
    } else if (kind == "park") {
        ReadPark(item, plan);
    } else if (kind == "trees") {
        ReadTrees(Field(item, "trees"), plan, 0.0f);
    } else if (kind == "lamps") {
        ReadLamps(item, plan);
    }
}

}  // namespace

CityPlan SceneryReader::Read(const std::string& sceneryJson, std::string& warnings) {
    CityPlan plan;
    const json list = json::parse(sceneryJson, nullptr, false);
    if (!list.is_array()) {
        warnings += "scenery: not a list\n";
        return plan;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Sizes before = Sizes::Of(plan);
        try {
            ReadItem(list[i], plan);
        } catch (const BadItem& bad) {
            before.CutBack(plan);
            warnings += "scenery item " + std::to_string(i) + ": " + bad.what + "\n";
        } catch (const json::exception& error) {
            before.CutBack(plan);
            warnings += "scenery item " + std::to_string(i) + ": " + error.what() + "\n";
        }
    }
    return plan;
}

}  // namespace RoadViewDetail
