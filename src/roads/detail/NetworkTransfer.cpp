/*
 * Converts between baked records, which refer to nodes by name, and live nodes, which refer to
 * each other by pointer. Loading builds a name table from the objects under the root, then fills
 * in exits and crossings through it; a name without a node is logged where a record is about that
 * node. Capturing goes the other way and writes names in place of pointers. Since names are the
 * only key, a node renamed after capture is no longer found.
 */
#include "roads/detail/NetworkTransfer.h"

#include <map>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

namespace RoadDetail {

namespace {
// When two nodes share a name, emplace keeps the first one found, and the later one receives
// nothing from the baked data.
std::map<std::string, OrvNode*, std::less<>> NodesByName(GameObject& root) {
    std::map<std::string, OrvNode*, std::less<>> byName;
    for (OrvNode* node : root.GetComponentsInChildren<OrvNode>(true)) {
        byName.emplace(node->gameObject()->name, node);
    }
    return byName;
}
}  // namespace

void GiveExitsToNodes(GameObject& root, const std::vector<OrvRoadManager::BakedNode>& baked) {
    auto byName = NodesByName(root);
    // One connection per pair of nodes, shared by both, as baking makes them
    // (without a street: streets play no part during play).
    std::map<std::pair<OrvNode*, OrvNode*>, std::shared_ptr<OrvNode::OrvStreetConnections>> pairs;
    // Returns the shared connection of two nodes, creating it on first use and adding it to the
    // streets of both. Ordering the pointers with minmax makes A to B and B to A the same key, so
    // the second direction reuses the object.
    auto connection = [&](OrvNode* node, OrvNode* far) {
        std::shared_ptr<OrvNode::OrvStreetConnections>& shared = pairs[std::minmax(node, far)];
        if (!shared) {
            shared = std::make_shared<OrvNode::OrvStreetConnections>();
            shared->connectedNodes = {node, far};
            node->streets.push_back(shared);
            far->streets.push_back(shared);
        }
        return shared;
    };
    // Clearing needs its own pass, because connection() also writes to the far node. If A's exit
    // toward B were restored first and B cleared afterwards, B would lose the street it had just
    // been given.
    for (const OrvRoadManager::BakedNode& bakedNode : baked) {
        if (auto found = byName.find(bakedNode.name); found != byName.end()) {
            found->second->ClearExits();
            found->second->streets.clear();
        }
    }
    for (const OrvRoadManager::BakedNode& bakedNode : baked) {
        auto found = byName.find(bakedNode.name);
        if (found == byName.end()) {
            Debug::LogWarning("baked road node \"" + bakedNode.name + "\" is not in the scene");
            continue;
        }
        OrvNode& node = *found->second;
        for (const OrvRoadManager::BakedExit& bakedExit : bakedNode.exits) {
            OrvNode::OrvNodeConnections& exit = node.NewExit();
            exit.position = bakedExit.position;
            exit.direction = bakedExit.direction;
            exit.nodeType = bakedExit.nodeType;
            exit.offset = bakedExit.offset;
            exit.lightIndex = bakedExit.lightIndex;
            exit.isAIEnabled = bakedExit.isAIEnabled;
            exit.isCrossing = bakedExit.isCrossing;
            // An exit whose far name matches no node is still added, just without a connection.
            if (auto far = byName.find(bakedExit.toward); far != byName.end()) {
                exit.connection = connection(&node, far->second);
            }
            // nodeExits stores the address, so the object returned by NewExit has to stay where it
            // is while later exits are added.
            node.nodeExits.push_back(&exit);
        }
    }
}

std::vector<OrvRoadManager::OrvRoadCrossing> ResolveCrossings(
    GameObject& root, const std::vector<OrvRoadManager::BakedCrossing>& baked) {
    auto byName = NodesByName(root);
    std::vector<OrvRoadManager::OrvRoadCrossing> crossings;
    for (const OrvRoadManager::BakedCrossing& bakedCrossing : baked) {
        OrvRoadManager::OrvRoadCrossing crossing;
        auto found = byName.find(bakedCrossing.node);
        if (found != byName.end()) {
            crossing.centralNode = found->second;
        } else {
            Debug::LogWarning("baked crossing node \"" + bakedCrossing.node +
                              "\" is not in the scene");
        }
        crossing.mMin = bakedCrossing.min;
        crossing.mMax = bakedCrossing.max;
        // A crossing is kept even when its node is missing, so the result has the same length and
        // order as the baked list.
        crossings.push_back(std::move(crossing));
    }
    return crossings;
}

// Appends to both lists without emptying them, so the caller should pass a network whose lists are
// empty.
void CaptureNodesAndCrossings(const OrvRoadManager& roads, OrvRoadManager::BakedNetwork& network) {
    for (const OrvNode* node : roads.gameObject()->GetComponentsInChildren<OrvNode>()) {
        OrvRoadManager::BakedNode bakedNode{node->gameObject()->name, node->Position(), {}};
        for (const OrvNode::OrvNodeConnections* exit : node->nodeExits) {
            // An exit with no connection, or none leading to a far node, is recorded with an empty
            // name.
            const OrvNode* far =
                exit->connection ? exit->connection->GetConnectedNode(node) : nullptr;
            bakedNode.exits.push_back(OrvRoadManager::BakedExit{
                exit->position, exit->direction, exit->nodeType, exit->offset, exit->lightIndex,
                exit->isAIEnabled, exit->isCrossing,
                far ? far->gameObject()->name : std::string()});
        }
        network.nodes.push_back(std::move(bakedNode));
    }
    for (const OrvRoadManager::OrvRoadCrossing& crossing : roads.crossings) {
        network.crossings.push_back(OrvRoadManager::BakedCrossing{
            crossing.centralNode ? crossing.centralNode->gameObject()->name : std::string(),
            crossing.mMin, crossing.mMax});
    }
}

}  // namespace RoadDetail
