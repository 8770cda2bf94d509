#pragma once
#include <memory>
#include <vector>

#include "roads/OrvRoadManager.h"

class BakeLookups;
class OrvBezier;

namespace RoadDetail {

/// One road bake over the nodes and streets under a road manager.
///
/// 1. Every node in order joins its streets (making missing ones), places
///    its exits, links them through the node and groups its signals.
/// 2. Every IN exit becomes a navigation point with its routes through the
///    node (CreatePoint); the OUT exits they reach get route-less points.
/// 3. Every street that existed when the bake began rebuilds its lane lines
///    and gives each OUT lane's point a route along the street to each IN
///    lane at the other end.
/// Streets made in step 1 get lines and routes only at the next bake.
class RoadBake {
public:
    RoadBake(OrvRoadManager& manager, BakeLookups& lookups)
        : manager_(manager), lookups_(lookups) {}

    /// Runs the bake and hands the new network to the manager.
    void Run();

private:
    using Exit = OrvNode::OrvNodeConnections;

    struct BakeRoute {
        bool isAIEnabled = true;
        glm::vec3 to{0.0f};
        OrvRoadManager::NavigationType navigationType = OrvRoadManager::NavigationType::NONE;
        std::shared_ptr<OrvBezier> bezier;
    };
    struct BakePoint {
        OrvRoadManager::NavigationPoint point;
        std::vector<BakeRoute> next;
    };

    void JoinAndLinkNodes(const std::vector<OrvNode*>& nodes);
    void MakeNodePoints(const std::vector<OrvNode*>& nodes);
    void MakeStreetRoutes(OrvStreet& street);
    void AddStreetRoute(OrvStreet& street, const Exit& from, const OrvNode& fromNode,
                        const Exit& to, const OrvNode& toNode);
    /// The point of an IN exit with its routes through the node.
    int CreatePoint(const Exit& exit);
    /// A route-less point for an exit (the existing one when there is one).
    int CreateNodePoint(const Exit& exit);
    int AppendPoint(BakePoint point);
    void HandOver();

    OrvRoadManager& manager_;
    BakeLookups& lookups_;
    std::vector<BakePoint> points_;
};

}  // namespace RoadDetail
