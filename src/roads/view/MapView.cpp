/*
 * Builds a flat mesh of the city for the map and collects where its street names go. Build gets
 * the road layout from the manager, plans the town with it, then adds grounds, blocks and roads to
 * one MeshBuilder, their lifts deciding what covers what. The labels come from the city file
 * alone, through LabelsOf and StreetName, and are stored last. Call Build before anything reads
 * labels(), which is empty until then.
 */
#include "roads/view/MapView.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>

#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/Polyline.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/detail/CityPlan.h"
#include "roads/view/detail/CityPlanning.h"
#include "roads/view/detail/RoadLayout.h"

namespace {

using namespace RoadViewDetail;

constexpr const char* kMapLayer = "Map";
/// Map colours.
constexpr glm::vec4 kGrass{0.78f, 0.87f, 0.69f, 1.0f};
constexpr glm::vec4 kPaving{0.86f, 0.85f, 0.82f, 1.0f};
constexpr glm::vec4 kGravel{0.83f, 0.81f, 0.77f, 1.0f};
constexpr glm::vec4 kSand{0.93f, 0.88f, 0.74f, 1.0f};
constexpr glm::vec4 kWater{0.6f, 0.77f, 0.92f, 1.0f};
constexpr glm::vec4 kBlock{0.82f, 0.78f, 0.74f, 1.0f};
constexpr glm::vec4 kCasing{0.62f, 0.62f, 0.65f, 1.0f};
constexpr glm::vec4 kStreet{1.0f, 1.0f, 1.0f, 1.0f};
/// Heights over the ground of each kind of shape (the map looks straight
/// down: higher shapes cover lower ones), metres.
constexpr float kGroundLift = 0.05f;
constexpr float kGroundStep = 0.01f;
constexpr float kBlockLift = 0.4f;
constexpr float kCasingLift = 0.6f;
constexpr float kStreetLift = 0.7f;
/// The casing shows this much either side of the white street, metres.
constexpr float kCasingMetres = 1.2f;
/// The smallest building drawn on its own, metres a side.
constexpr float kBuildingFootprintMetres = 12.0f;

const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec4 SurfaceColour(CityPlan::Surface surface) {
    switch (surface) {
        case CityPlan::Surface::Grass:
            return kGrass;
        case CityPlan::Surface::Paving:
            return kPaving;
        case CityPlan::Surface::Gravel:
            return kGravel;
        case CityPlan::Surface::Sand:
            return kSand;
        case CityPlan::Surface::Water:
            return kWater;
    }
    // The switch has no default case, so compilers that check enum switches can point out a new
    // surface; a value outside the enumerators ends up as grass.
    return kGrass;
}

// The y of min and max is the ground plane's z.
void AddRectangle(MeshBuilder& b, glm::vec2 min, glm::vec2 max, float height) {
    b.AddQuadFacing({min.x, height, min.y}, {min.x, height, max.y}, {max.x, height, max.y},
                    {max.x, height, min.y}, kUp);
}

void AddGrounds(MeshBuilder& b, const CityPlan& plan) {
    float height = kGroundLift;
    for (const CityPlan::Ground& g : plan.grounds) {
        b.SetColor(SurfaceColour(g.surface));
        AddRectangle(b, g.min, g.max, height);
        // Later grounds lie above earlier ones where they overlap. From 0.05 in steps of 0.01 the
        // 35th is at 0.39, still under the blocks at 0.4.
        height += kGroundStep;
    }
}

void AddBlocks(MeshBuilder& b, const CityPlan& plan) {
    b.SetColor(kBlock);
    for (const BlockStyle& block : plan.blocks)
        AddRectangle(b, block.min, block.max, kBlockLift);
    const glm::vec2 half(kBuildingFootprintMetres * 0.5f);
    for (const CityPlan::Building& building : plan.buildings) {
        const glm::vec2 at(building.groundCenter.x, building.groundCenter.z);
        AddRectangle(b, at - half, at + half, kBlockLift);
    }
}

void AddStreet(MeshBuilder& b, const StreetShape& s, float widen, float height) {
    if (s.centre.size() < 2) return;
    const Polyline line(s.centre);
    // Offsets run across the centre line, negative on the side of the backward lanes. Lanes of 3
    // m, one backward and two forward, span -3 to 6; the casing's 1.2 widens that to -4.2 to 7.2.
    const float left = -s.style.laneWidthMetres * static_cast<float>(s.style.lanesBackward);
    const float right = s.style.laneWidthMetres * static_cast<float>(s.style.lanesForward);
    b.AddStrip(line, left - widen, right + widen, height);
}

void AddJunction(MeshBuilder& b, const JunctionShape& j, float widen, float height) {
    if (j.ends.size() < 2) return;
    std::vector<glm::vec3> corners;
    for (const StreetEnd& end : j.ends) {
        const glm::vec3 right = end.Right();
        // Both corners move outwards along the end's own right, by the same widen as the street
        // strips, so the casing keeps one width from street to junction.
        corners.push_back(end.LeftCorner() - right * widen);
        corners.push_back(end.RightCorner() + right * widen);
    }
    for (glm::vec3& c : corners)
        c.y = height;
    b.AddConvexPolygon(corners, kUp);
}

void AddRoads(MeshBuilder& b, const RoadLayout& layout) {
    // Casings of all streets and junctions lie below all white surfaces, so the white of one
    // street covers the casing of another it meets and the crossing stays open.
    for (const auto& [colour, widen, height] : {std::tuple{kCasing, kCasingMetres, kCasingLift},
                                                std::tuple{kStreet, 0.0f, kStreetLift}}) {
        b.SetColor(colour);
        for (const StreetShape& s : layout.streets)
            AddStreet(b, s, widen, height);
        for (const JunctionShape& j : layout.junctions)
            AddJunction(b, j, widen, height);
    }
}

}  // namespace

std::string MapView::StreetName(const std::string& part) {
    // Only a last word made of digits is cut: "Quay 12" gives "Quay", while "Quay 3b", "Quay " and
    // "12" come back whole.
    const std::size_t space = part.find_last_of(' ');
    if (space == std::string::npos || space + 1 >= part.size()) return part;
    for (std::size_t i = space + 1; i < part.size(); ++i) {
        // The cast matters: isdigit is undefined for negative char values, which the bytes of
        // non-ASCII letters can be.
        if (!std::isdigit(static_cast<unsigned char>(part[i]))) return part;
    }
    return part.substr(0, space);
}

std::vector<MapView::Label> MapView::LabelsOf(const CityFile::City& city) {
    std::map<std::string, glm::vec3> nodes;
    for (const CityFile::Node& node : city.nodes)
        nodes[node.name] = node.position;
    std::map<std::string, Label> byName;
    // The map sorts by name, so the order of first appearance is kept apart; MapLabels lets
    // earlier names win when two overlap.
    std::vector<std::string> order;
    for (const CityFile::Street& street : city.streets) {
        const auto a = nodes.find(street.nodes[0]);
        const auto b = nodes.find(street.nodes[1]);
        if (a == nodes.end() || b == nodes.end() || street.name.empty()) continue;
        const std::string name = StreetName(street.name);
        const float length = glm::distance(a->second, b->second);
        auto [it, added] = byName.try_emplace(name);
        if (added) order.push_back(name);
        // A new entry starts at length 0, so its first part of positive length fills it, and a tie
        // keeps the earlier part. Parts of 120, 200 and 200 m put the name on the second.
        if (length <= it->second.lengthMetres) continue;
        it->second = Label{name, (a->second + b->second) * 0.5f + street.streetOffset, length};
    }
    std::vector<Label> labels;
    for (const std::string& name : order)
        labels.push_back(byName[name]);
    return labels;
}

void MapView::Build(const CityFile::City& city, const OrvRoadManager& roads,
                    std::uint32_t townSeed) {
    const RoadLayout layout = CityPlanning::LayoutOf(roads);
    bool planned = false;
    const CityPlan plan = CityPlanning::Plan(city, layout, townSeed, planned);
    MeshBuilder b;
    AddGrounds(b, plan);
    AddBlocks(b, plan);
    AddRoads(b, layout);
    auto material = Material::Create(ShaderKind::Unlit, "MapFlat");
    GameObject* map = ModelParts::Part(transform(), "Map", b.Build("Map"), {material});
    map->layer = std::max(0, Layers::NameToLayer(kMapLayer));
    MeshRenderer* renderer = map->GetComponent<MeshRenderer>();
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    labels_ = LabelsOf(city);
}
