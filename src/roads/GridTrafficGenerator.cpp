/*
 * Builds a grid city and fills in its traffic. `Generate` takes the plain grid, adds the corner
 * stubs, sets signals and lane measures, and then has `Traffic` derive the spawn zone and car pool
 * from the finished city. That order matters, since `Traffic` reads the nodes, their links and the
 * line spacing from the city and not from the options.
 */
#include "roads/GridTrafficGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "roads/detail/RoadMath.h"

namespace {

constexpr float kMinSpawnSpacing = 5.0f;

// A straight run between two junction centres, with the lane's distance to the right of that line.
struct Lane {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float offset = 0.0f;
};

// Points start one clearance from the junction and end one clearance before the next. With 100 m,
// a clearance of 20 and a spacing of 25 they lie at 20, 45 and 70. A run shorter than two
// clearances gets none.
void AddLanePoints(const Lane& lane, const GridTrafficGenerator::Options& o,
                   std::vector<TrafficCityData::SpawnPoint>& points) {
    const glm::vec3 along = lane.to - lane.from;
    const float length = glm::length(along);
    if (length <= 0.0f) return;
    const glm::vec3 u = along / length;
    const glm::vec3 side = RoadMath::RightOf(u) * lane.offset;
    const float spacing = std::max(kMinSpawnSpacing, o.spawnSpacing);
    // The small tolerance keeps a point that falls on the far limit from being lost to rounding.
    for (float d = o.junctionClearance; d <= length - o.junctionClearance + 1e-3f; d += spacing) {
        TrafficCityData::SpawnPoint point;
        point.position = lane.from + u * d + side;
        point.forward = u;
        points.push_back(point);
    }
}

}  // namespace

TrafficCityData GridTrafficGenerator::Traffic(const CityFile::City& city, const Options& o) {
    std::map<std::string, glm::vec3> at;
    for (const CityFile::Node& node : city.nodes)
        at[node.name] = node.position;
    std::map<std::pair<std::string, std::string>, const CityFile::Street*> authored;
    // Keyed by the two names in sorted order, so a street is found from either end.
    for (const CityFile::Street& street : city.streets)
        authored[std::minmax(street.nodes[0], street.nodes[1])] = &street;

    TrafficCityData::Zone zone;
    zone.name = "Grid";
    // Five junctions 100 m apart span 400 m: the zone is centred at 200 and is 500 m wide, half a
    // spacing beyond the outer junctions.
    const float extent = static_cast<float>(std::max(1, o.grid.size) - 1) * o.grid.spacing;
    zone.position = glm::vec3(extent * 0.5f, 0.0f, extent * 0.5f);
    zone.size = glm::vec2(extent + o.grid.spacing, extent + o.grid.spacing);
    zone.maxCarCount = o.maxCarCount;
    zone.despawnDistance = o.despawnDistance;
    zone.minSpawnDistance = o.minSpawnDistance;
    zone.yPosition = 0.0f;
    zone.collisionCheckLayers = {"NPC", "Player"};
    for (const CityFile::Node& node : city.nodes) {
        for (const std::string& other : node.connectedNodes) {
            // Each node spawns on the lanes leaving it.
            const auto street = authored.find(std::minmax(node.name, other));
            const CityFile::Street* s = street == authored.end() ? nullptr : street->second;
            const float spacing = city.roadManager.lineSpacing;
            if (s && s->isOneWay) {
                // A one-way street runs from its second node to its first, or the other way when
                // reversed. The end where it starts adds the points; the other end adds none.
                const bool startsHere =
                    s->isOneWayRevers ? s->nodes[0] == node.name : s->nodes[1] == node.name;
                if (startsHere)
                    AddLanePoints({node.position, at[other], s->oneWayOffsetStart * spacing}, o,
                                  zone.spawnPoints);
                continue;
            }
            const int lanes = s ? s->linesNumber : 1;
            for (int lane = 0; lane < lanes; ++lane) {
                // Lanes lie at odd multiples of the unit: with a node offset of 0.4 and a spacing
                // of 4.5, at 1.8 m and 5.4 m.
                const float offset = node.offset * static_cast<float>(2 * lane + 1) * spacing;
                AddLanePoints({node.position, at[other], offset}, o, zone.spawnPoints);
            }
        }
    }
    TrafficCityData data;
    data.spawnZones.push_back(std::move(zone));
    for (const std::string& path : o.templates)
        data.aiPool.push_back({path, o.carsPerTemplate});
    return data;
}

namespace {

/// Adds a dead-end street from each corner of the grid, along its row.
void AddCornerStubs(CityFile::City& city, const GridTrafficGenerator::Options& o) {
    // A grid of one junction has no distinct corners and gets no stubs.
    const int last = std::max(1, o.grid.size) - 1;
    if (o.cornerStubLength <= 0.0f || last == 0) return;
    for (const int z : {0, last}) {
        for (const int x : {0, last}) {
            const std::string corner = GridCityGenerator::NodeName(x, z);
            auto found = std::find_if(city.nodes.begin(), city.nodes.end(),
                                      [&](const CityFile::Node& n) { return n.name == corner; });
            if (found == city.nodes.end()) continue;
            CityFile::Node stub;
            stub.name = "Stub_" + std::to_string(x) + "_" + std::to_string(z);
            const float outward = x == 0 ? -1.0f : 1.0f;
            stub.position = found->position + glm::vec3(outward * o.cornerStubLength, 0.0f, 0.0f);
            stub.connectedNodes.push_back(corner);
            // The corner is linked before the stub is added, because growing the node list may
            // invalidate `found`.
            found->connectedNodes.push_back(stub.name);
            city.nodes.push_back(std::move(stub));
        }
    }
}

}  // namespace

CityFile::City GridTrafficGenerator::Generate(const Options& o) {
    CityFile::City city = GridCityGenerator::Generate(o.grid);
    AddCornerStubs(city, o);
    // Links are counted after the stubs are in, so a corner with two streets and a stub counts as
    // three.
    if (o.grid.lights && o.signalJunctionsOfThree) {
        for (CityFile::Node& node : city.nodes)
            node.streetLights = node.streetLights || node.connectedNodes.size() == 3;
    }
    // Must be set before `Traffic` runs, which scales the lane offsets by it.
    city.roadManager.lineSpacing = o.lineSpacing;
    city.roadManager.lightsChangeTime = o.lightsChangeTime;
    city.roadManager.turnBezierStrength = o.turnBezierStrength;
    for (CityFile::Node& node : city.nodes) {
        node.crossRange = o.crossRange;
        node.canTurnOverCrossroad = o.leftTurns;
    }
    TrafficCityData::Write(Traffic(city, o), city);
    return city;
}
