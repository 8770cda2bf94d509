#pragma once
#include <vector>

#include "roads/OrvRoadManager.h"

class GameObject;

/// Moving the parts of a baked network that belong to the nodes between
/// the baked file's records and the scene objects under the road manager.
/// Nodes are matched by their object names.
namespace RoadDetail {

/// Replaces the exits of each named node under `root` with the baked ones
/// (no links: nothing reads links during play).
void GiveExitsToNodes(GameObject& root, const std::vector<OrvRoadManager::BakedNode>& baked);

/// The crossings with their central nodes found under `root`.
std::vector<OrvRoadManager::OrvRoadCrossing> ResolveCrossings(
    GameObject& root, const std::vector<OrvRoadManager::BakedCrossing>& baked);

/// Fills `network.nodes` and `network.crossings` from the scene.
void CaptureNodesAndCrossings(const OrvRoadManager& roads, OrvRoadManager::BakedNetwork& network);

}  // namespace RoadDetail
