#include "roads/view/detail/CityPlanning.h"

#include <string>
#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "roads/CityScenery.h"
#include "roads/OrvNode.h"
#include "roads/OrvRoadManager.h"
#include "roads/view/detail/SceneryReader.h"
#include "roads/view/detail/TownPlanner.h"

namespace RoadViewDetail {

RoadLayout CityPlanning::LayoutOf(const OrvRoadManager& roads) {
    std::vector<const OrvNode*> nodes;
    for (OrvNode* node : roads.gameObject()->GetComponentsInChildren<OrvNode>(true))
        nodes.push_back(node);
    return BuildRoadLayout(roads, nodes);
}

CityPlan CityPlanning::Plan(const CityFile::City& city, const RoadLayout& layout,
                            std::uint32_t townSeed, bool& planned) {
    CityScenery scenery;
    std::string error;
    if (!CityScenery::Read(city, city.name, scenery, error)) {
        Debug::LogError("City \"" + city.name + "\": " + error + "; a town is planned instead");
    } else if (!scenery.grounds.empty() || !scenery.blocks.empty() || !scenery.buildings.empty()) {
        planned = false;
        return SceneryReader::Plan(scenery);
    }
    planned = true;
    return TownPlanner::Plan(layout, townSeed);
}

}  // namespace RoadViewDetail
