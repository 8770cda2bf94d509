/*
 * Picks the source of a city's surroundings: the scenery read from its own file, or a town
 * generated along its streets. LayoutOf runs first, because a planned town is built from the
 * layout it returns. The stop positions are read from the raw JSON text of a section and serve the
 * planned town alone.
 */
#include "roads/view/detail/CityPlanning.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "roads/CityScenery.h"
#include "roads/OrvNode.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/detail/SceneryReader.h"
#include "roads/view/detail/TownPlanner.h"

namespace RoadViewDetail {
namespace {

/// Where the city's bus stops stand, so no house is planned in a bay. A stop
/// list that cannot be read gives what could be read: the lines' own loader
/// reports its faults.
std::vector<glm::vec3> StopPositions(const CityFile::City& city) {
    std::vector<glm::vec3> positions;
    for (const auto& [key, text] : city.otherSections) {
        if (key != "stops") continue;
        // With exceptions off, bad JSON comes back as a discarded value, which is not an array, so
        // the loop ends instead of throwing.
        const nlohmann::json stops = nlohmann::json::parse(text, nullptr, false);
        if (!stops.is_array()) break;
        for (const nlohmann::json& stop : stops) {
            if (!stop.is_object()) continue;
            const auto at = stop.find("position");
            if (at == stop.end() || !at->is_array() || at->size() != 3) continue;
            if (!(*at)[0].is_number() || !(*at)[1].is_number() || !(*at)[2].is_number()) continue;
            positions.emplace_back((*at)[0].get<float>(), (*at)[1].get<float>(),
                                   (*at)[2].get<float>());
        }
    }
    return positions;
}

}  // namespace

RoadLayout CityPlanning::LayoutOf(const OrvRoadManager& roads) {
    // The order of this list numbers the nodes: junction i of the layout is nodes[i].
    std::vector<const OrvNode*> nodes;
    for (OrvNode* node : roads.gameObject()->GetComponentsInChildren<OrvNode>(true))
        nodes.push_back(node);
    return BuildRoadLayout(roads, nodes);
}

CityPlan CityPlanning::Plan(const CityFile::City& city, const RoadLayout& layout,
                            std::uint32_t townSeed, bool& planned) {
    CityScenery scenery;
    std::string error;
    // The error branch returns nothing and falls through to the planner below, as does a scenery
    // without grounds, blocks and buildings.
    if (!CityScenery::Read(city, city.name, scenery, error)) {
        Debug::LogError("City \"" + city.name + "\": " + error + "; a town is planned instead");
    } else if (!scenery.grounds.empty() || !scenery.blocks.empty() || !scenery.buildings.empty()) {
        planned = false;
        return SceneryReader::Plan(scenery);
    }
    planned = true;
    return TownPlanner::Plan(layout, townSeed, StopPositions(city));
}

}  // namespace RoadViewDetail
